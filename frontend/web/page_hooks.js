// Runs inside zonecontrol.js before the program (emcc --pre-js): the data folder kept in the
// browser's IndexedDB, sound that starts on the first gesture, and the read-only hooks the
// page's automated check uses (Module.zcQuery, Module.zcFrames).

// The game keeps its store in this folder; it is IndexedDB-backed when the browser allows.
var zcDataFolder = '/data';
Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', zcDataFolder]);

// kept: loaded from IndexedDB and written back; reason: why not; lost: a write-back failed.
Module.zcStorage = { kept: false, reason: '', lost: false, syncing: false, again: false };

// NOTE: a browser whose IndexedDB never answers (seen with broken profiles) must not keep
// the game from starting, so loading gives up after this long and plays from memory.
var zcStorageTimeoutMs = 4000;

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var storage = Module.zcStorage;
  FS.mkdir(zcDataFolder);
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    storage.reason = 'IndexedDB is not available';
    return;
  }
  try {
    FS.mount(IDBFS, {}, zcDataFolder);
  } catch (e) {
    storage.reason = 'IndexedDB cannot be mounted: ' + e;
    return;
  }
  var settled = false;
  function settle(error) {
    if (settled) {
      return;
    }
    settled = true;
    if (error) {
      storage.reason = 'IndexedDB refused the data: ' + error;
      // Back to a folder in memory, so that nothing tries to write to the refusing store.
      try {
        FS.unmount(zcDataFolder);
      } catch (e) {
      }
    } else {
      storage.kept = true;
    }
    removeRunDependency('zc-storage');
  }
  addRunDependency('zc-storage');
  var timer = setTimeout(function () {
    settle('no answer in ' + zcStorageTimeoutMs + ' ms');
  }, zcStorageTimeoutMs);
  try {
    FS.syncfs(true, function (error) {
      clearTimeout(timer);
      settle(error ? (error.message || error.name || String(error)) : null);
    });
  } catch (e) {
    clearTimeout(timer);
    settle(String(e));
  }
});

// Writes the folder back to IndexedDB; called after each write of the store commits. A call
// while a write-back runs becomes one more write-back after it.
Module.zcKeepStorage = function () {
  var storage = Module.zcStorage;
  if (!storage.kept) {
    return;
  }
  if (storage.syncing) {
    storage.again = true;
    return;
  }
  storage.syncing = true;
  FS.syncfs(false, function done(error) {
    if (error && !storage.lost) {
      storage.lost = true;
      console.warn('zonecontrol: the browser refused to keep the data: ' + error);
    }
    if (storage.again) {
      storage.again = false;
      FS.syncfs(false, done);
    } else {
      storage.syncing = false;
    }
  });
};

// Browsers start sound only from a gesture. SDL makes its audio context at start; it is
// resumed on each gesture until it runs (touchstart alone does not count in every browser).
(function () {
  var gestures = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'];
  function resume() {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!context) {
      return;
    }
    if (context.state === 'running') {
      gestures.forEach(function (name) {
        document.removeEventListener(name, resume, true);
      });
      return;
    }
    if (context.resume) {
      context.resume();
    }
  }
  gestures.forEach(function (name) {
    document.addEventListener(name, resume, true);
  });
})();

// Frame statistics: when the first frame was drawn (ms since the page started loading) and
// the latest frame times in ms.
Module.zcFrames = { count: 0, firstAt: 0, times: [] };
Module.zcFrameDone = function (ms) {
  var frames = Module.zcFrames;
  frames.count += 1;
  if (frames.count === 1) {
    frames.firstAt = performance.now();
  }
  frames.times.push(ms);
  if (frames.times.length > 600) {
    frames.times.shift();
  }
};

// Read-only questions about the scene on screen (see WebPage.h); null before the first frame.
Module.zcQuery = function (request) {
  if (!Module.zcQueryContext) {
    return null;
  }
  ccall('zc_web_query', null, ['number', 'string'], [Module.zcQueryContext, request]);
  return JSON.parse(Module.zcAnswer);
};
