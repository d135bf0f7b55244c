// The page's offline copy. scripts/web/finish_page.py fills in CACHE, named by the content of
// the whole build, and FILES, the build's files; those the page loads are named by their own
// content, so a page can only ever load the files of its own build.
//
// A new build's worker fills its cache whole, then names it the newest (CURRENT): from then on
// every start of the page, whichever worker answers it, gets the newest build's page, and with
// it that build's files. Pages still running an older build are told so. The new worker takes
// over (and the older caches go) once a page of its build runs: Chromium does not activate a
// worker asked to while the old one is still answering a request, so no start waits for that.
'use strict';

var CACHE = "@CACHE@";
var FILES = ["@FILES@"];
var PAGE = 'zonecontrol.html';
var OURS = 'zonecontrol-';
var CURRENT = 'zonecontrol';  // holds one entry, NEWEST: which build cache is the newest
var NEWEST = 'newest';
var NAMED_BY_CONTENT = /\.[0-9a-f]{12}\.(?:js|wasm|data)$/;

function address(name) {
  return new URL(name, self.registration.scope).href;
}

function builtFiles() {
  return FILES.filter(function (name) { return NAMED_BY_CONTENT.test(name); }).sort();
}

// One file into the cache: a name that is its content from any cache that has it (an earlier
// build's, or the browser's HTTP cache), anything else checked with the server. The page must
// be the one this worker was built with: a server that already holds a newer build fails the
// install, and the newer worker comes next.
function fetchInto(cache, name) {
  var url = address(name);
  var named = NAMED_BY_CONTENT.test(name);
  return (named ? caches.match(url) : Promise.resolve(null)).then(function (kept) {
    if (kept) {
      return cache.put(url, kept);
    }
    return fetch(new Request(url, { cache: named ? 'default' : 'no-cache' }))
      .then(function (response) {
        if (!response.ok) {
          throw new Error(name + ': HTTP ' + response.status);
        }
        if (name !== PAGE) {
          return cache.put(url, response);
        }
        return response.clone().text().then(function (text) {
          if (builtFiles().some(function (file) { return text.indexOf(file) < 0; })) {
            throw new Error('the server\'s page is of another build');
          }
          return cache.put(url, response);
        });
      });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (name) {
      return cache.match(address(name)).then(function (have) {
        return have || fetchInto(cache, name);
      });
    }));
  }).then(function () {
    return caches.open(CURRENT);
  }).then(function (current) {
    return current.put(address(NEWEST), new Response(JSON.stringify({ cache: CACHE })));
  }).then(function () {
    return self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  }).then(function (pages) {
    pages.forEach(function (page) {
      page.postMessage({ zonecontrolBuild: builtFiles() });
    });
  }));
});

self.addEventListener('message', function (event) {
  // Asked by a page of this worker's own build, and only by one.
  var theirs = event.data && event.data.takeOverFor;
  if (theirs && JSON.stringify(theirs.slice().sort()) === JSON.stringify(builtFiles())) {
    self.skipWaiting();
  }
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(OURS) === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }));
});

// The page and its companions (manifest, icons) from the newest whole build; this worker's own
// cache should that one be gone.
function newestCopy(name) {
  return caches.open(CURRENT).then(function (current) {
    return current.match(address(NEWEST));
  }).then(function (entry) {
    return entry ? entry.json() : {};
  }).then(function (newest) {
    var other = newest.cache && newest.cache !== CACHE ? newest.cache : null;
    return other && caches.has(other).then(function (kept) {
      return kept ? caches.open(other) : null;
    });
  }).then(function (cache) {
    return cache ? cache.match(address(name)) : null;
  }).catch(function () {
    return null;
  }).then(function (found) {
    return found || caches.open(CACHE).then(function (own) { return own.match(address(name)); });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') {
    return;
  }
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) {
    return;
  }
  var name = url.pathname.slice(scope.pathname.length);
  var named = NAMED_BY_CONTENT.test(name);
  if (!named && FILES.indexOf(name) < 0) {
    return;  // not the build's: the network answers as without a worker
  }
  event.respondWith((named ? caches.match(address(name)) : newestCopy(name)).then(
    function (kept) {
      // A cache the browser cleared to make room: the server may still have the file.
      return kept || fetch(request);
    }));
});
