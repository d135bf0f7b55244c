// Runs inside zonecontrol.js before the program (emcc --pre-js): the data folder kept in the
// browser's IndexedDB, one tab playing at a time, sound that starts on the first gesture and
// holds while the tab is hidden, the phone's Back, full screen, the device's pixel ratio, and
// the read-only hooks the page's automated check uses (Module.zcQuery, Module.zcFrames).

// The game keeps its store in this folder; it is IndexedDB-backed when the browser allows.
var zcDataFolder = '/data';
Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', zcDataFolder]);

// kept: loaded from IndexedDB and written back; reason: why not; lost: a write-back failed.
// waiting: callbacks for the end of the next write-back.
Module.zcStorage = {
  kept: false, reason: '', lost: false, syncing: false, again: false, waiting: []
};

// NOTE: a browser whose IndexedDB never answers (seen with broken profiles) must not keep
// the game from starting, so loading gives up after this long and plays from memory.
var zcStorageTimeoutMs = 4000;

// The page's own words in the player's language, from the page when it has them.
function zcWord(key, english) {
  try {
    var words = window.zcPageWords;
    var text = words && words.text ? words.text(key) : '';
    // (It answers with the key itself when its tables lack one.)
    if (text && text !== key) {
      return text;
    }
  } catch (e) {
  }
  return english;
}

function zcGameRuns() {
  return !!(Module.zcFrames && Module.zcFrames.count > 0);
}

// --- sound: held while the tab is hidden or another tab plays ---------------------------------

// Browsers start sound only from a gesture. SDL makes its audio context at start; it is
// resumed on each gesture while it should run and does not (touchstart alone does not count
// in every browser, and a context resumed without one may stay suspended).
var zcSound = (function () {
  var holds = {};
  function context() {
    return Module['SDL2'] && Module['SDL2'].audioContext;
  }
  function held() {
    for (var reason in holds) {
      return true;
    }
    return false;
  }
  function apply() {
    var audio = context();
    if (!audio) {
      return;
    }
    if (!audio.zcWatched && audio.addEventListener) {
      // SDL resumes the context on a gesture of its own, held or not.
      audio.zcWatched = true;
      audio.addEventListener('statechange', apply);
    }
    try {
      if (held()) {
        if (audio.state === 'running' && audio.suspend) {
          audio.suspend();
        }
      } else if (audio.state !== 'running' && audio.state !== 'closed' && audio.resume) {
        audio.resume();
      }
    } catch (e) {
    }
  }
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
    document.addEventListener(name, apply, true);
  });
  return {
    hold: function (reason) {
      holds[reason] = true;
      apply();
    },
    free: function (reason) {
      delete holds[reason];
      apply();
    }
  };
})();

// --- one tab plays at a time ------------------------------------------------------------------

// The tab that plays holds a Web Lock; only it loads and writes the data folder. Another tab
// says the game is open elsewhere, with "Play here": the playing tab then writes everything
// back, stops and says the same, and lets the lock go to the asking tab, which loads the data
// and starts. A playing tab that was closed or killed lost its lock with it; one that does not
// answer in kAnswerMs has it taken. A tab that lost the lock never writes again: besides the
// lock, the tab that plays is named in localStorage, and a write-back checks the name first.
var zcPlayer = (function () {
  var kLock = 'zonecontrol-player';
  var kHolderKey = 'zonecontrol.player';
  var kPlayHereKey = 'zonecontrol.playHere';
  var kAnswerMs = 5000;
  // A reloaded tab's lock goes as the old page goes, a moment after the new one may ask.
  var kGraceMs = 1500;
  var token = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
  // starting, waiting (another tab plays), holding, leaving (handing over), away (handed
  // over or lost the lock; a reload is its way back), free (no Web Locks: plays as one tab).
  var player = { state: 'starting' };
  var start = null;
  var release = null;
  var channel = null;
  var queued = null;
  var stealTimer = 0;
  var notice = null;

  function holderName() {
    try {
      return localStorage.getItem(kHolderKey);
    } catch (e) {
      return null;
    }
  }

  player.playing = function () {
    return player.state === 'holding' || player.state === 'free';
  };

  // Whether this tab may write the data folder back.
  player.mayWrite = function () {
    if (player.state === 'free') {
      return true;
    }
    if (player.state !== 'holding' && player.state !== 'leaving') {
      return false;
    }
    var name = holderName();
    return name === null || name === token;
  };

  function begin() {
    var go = start;
    start = null;
    if (go) {
      go();
    }
  }

  function hold(lock) {
    if (!lock || player.state !== 'waiting') {
      return undefined;  // not wanted now: the lock goes at once
    }
    player.state = 'holding';
    clearTimeout(stealTimer);
    if (queued && queued.abort) {
      queued.abort();
    }
    queued = null;
    try {
      localStorage.setItem(kHolderKey, token);
    } catch (e) {
    }
    hideNotice();
    begin();
    return new Promise(function (resolve) {
      release = resolve;
    });
  }

  // Asks for the lock; `missing` hears when it is not there at once (ifAvailable).
  function ask(options, missing) {
    var granted = false;
    try {
      navigator.locks.request(kLock, options, function (lock) {
        if (!lock) {
          if (missing) {
            missing();
          }
          return undefined;
        }
        granted = true;
        return hold(lock);
      }).catch(function () {
        // Taken while held (or an aborted wait, which held nothing).
        if (granted) {
          lost();
        }
      });
    } catch (e) {
      playAlone();
    }
  }

  // Without Web Locks the tab plays as the only one, as before.
  function playAlone() {
    if (player.state === 'starting' || player.state === 'waiting') {
      player.state = 'free';
      hideNotice();
      begin();
    }
  }

  function stop() {
    // (Once the data is loaded, main has run and set the frame loop; before, it never runs.)
    if (Module.pauseMainLoop) {
      try {
        Module.pauseMainLoop();
      } catch (e) {
      }
    }
    zcSound.hold('elsewhere');
  }

  function lost() {
    if (player.state !== 'holding' && player.state !== 'leaving') {
      return;
    }
    stop();
    player.state = 'away';
    showNotice();
  }

  // Another tab asked: everything written back, the game stopped, then the lock goes.
  function handOver() {
    player.state = 'leaving';
    if (channel) {
      channel.postMessage({ type: 'handing-over' });
    }
    stop();
    var finished = false;
    function finish() {
      if (finished) {
        return;
      }
      finished = true;
      player.state = 'away';
      showNotice();
      var go = release;
      release = null;
      if (go) {
        go();
      }
    }
    // A write-back that never ends does not keep the game from the other tab.
    setTimeout(finish, zcStorageTimeoutMs);
    Module.zcKeepStorage(finish);
  }

  function heard(event) {
    var message = event.data || {};
    if (message.type === 'hand-over' && player.state === 'holding') {
      handOver();
    } else if (message.type === 'handing-over' && player.state === 'waiting') {
      // It answers: the lock comes when it has written everything.
      clearTimeout(stealTimer);
    }
  }

  function queue() {
    if (queued) {
      return;
    }
    queued = typeof AbortController !== 'undefined' ? new AbortController() : {};
    ask(queued.signal ? { signal: queued.signal } : {});
  }

  function steal() {
    if (player.state !== 'waiting') {
      return;
    }
    if (queued && queued.abort) {
      queued.abort();
    }
    queued = null;
    ask({ steal: true });
  }

  function playHere() {
    if (player.state === 'away') {
      // This tab's game stopped where the other tab took over: it starts again from the data.
      try {
        sessionStorage.setItem(kPlayHereKey, '1');
      } catch (e) {
      }
      location.reload();
      return;
    }
    if (player.state !== 'waiting') {
      return;
    }
    queue();
    if (channel) {
      channel.postMessage({ type: 'hand-over' });
    }
    clearTimeout(stealTimer);
    stealTimer = setTimeout(steal, kAnswerMs);
  }

  function showNotice() {
    if (!document.body) {
      document.addEventListener('DOMContentLoaded', showNotice);
      return;
    }
    if (!notice) {
      notice = document.createElement('div');
      notice.id = 'zc-elsewhere';
      notice.setAttribute('role', 'dialog');
      notice.style.cssText =
          'position:fixed;left:0;top:0;right:0;bottom:0;z-index:10;display:flex;' +
          'flex-direction:column;align-items:center;justify-content:center;padding:24px;' +
          'box-sizing:border-box;background:var(--zc-theme,#293345);color:#f5f7fc;' +
          'text-align:center;font:20px/1.4 sans-serif;touch-action:manipulation;' +
          'user-select:none;-webkit-user-select:none';
      var text = document.createElement('p');
      text.id = 'zc-elsewhere-text';
      text.style.cssText = 'margin:0 0 28px;max-width:24em';
      var button = document.createElement('button');
      button.id = 'zc-play-here';
      button.type = 'button';
      button.style.cssText =
          'min-width:12em;min-height:56px;padding:12px 28px;border:0;border-radius:12px;' +
          'background:#facc4d;color:#1e2228;font:bold 20px sans-serif;cursor:pointer';
      button.addEventListener('click', playHere);
      notice.appendChild(text);
      notice.appendChild(button);
    }
    notice.querySelector('#zc-elsewhere-text').textContent =
        zcWord('Web/OpenElsewhere', 'Zone Control is open in another tab');
    notice.querySelector('#zc-play-here').textContent = zcWord('Web/PlayHere', 'Play here');
    if (!notice.parentNode) {
      document.body.appendChild(notice);
    }
  }

  function hideNotice() {
    if (notice && notice.parentNode) {
      notice.parentNode.removeChild(notice);
    }
  }

  // Calls `go` once this tab may play: at once, or after another tab handed the game over.
  player.claim = function (go) {
    start = go;
    if (!navigator.locks || !navigator.locks.request) {
      playAlone();
      return;
    }
    try {
      channel = new BroadcastChannel(kLock);
      channel.onmessage = heard;
    } catch (e) {
      channel = null;
    }
    player.state = 'waiting';
    var again = false;
    try {
      again = sessionStorage.getItem(kPlayHereKey) === '1';
      sessionStorage.removeItem(kPlayHereKey);
    } catch (e) {
    }
    if (again) {
      showNotice();
      playHere();
      return;
    }
    if (typeof AbortController === 'undefined') {
      ask({ ifAvailable: true }, showNotice);
      return;
    }
    // The lock of a page just reloaded may take a moment to go: wait that long for it.
    var grace = new AbortController();
    queued = grace;
    setTimeout(function () {
      if (queued === grace) {
        queued = null;
        grace.abort();
        showNotice();
      }
    }, kGraceMs);
    ask({ signal: grace.signal });
  };
  return player;
})();
Module.zcPlayer = zcPlayer;

// --- the data folder ----------------------------------------------------------------------------

// Mounts the data folder on IndexedDB and loads it; `done` when that is over, either way.
function zcLoadStorage(done) {
  var storage = Module.zcStorage;
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    storage.reason = 'IndexedDB is not available';
    done();
    return;
  }
  try {
    FS.mount(IDBFS, {}, zcDataFolder);
  } catch (e) {
    storage.reason = 'IndexedDB cannot be mounted: ' + e;
    done();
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
    done();
  }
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
}

// The program waits for the data, and the data for this tab's turn to play.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir(zcDataFolder);
  addRunDependency('zc-storage');
  zcPlayer.claim(function () {
    zcLoadStorage(function () {
      // A tab that handed the game over while loading does not start it.
      if (zcPlayer.playing()) {
        removeRunDependency('zc-storage');
      }
    });
  });
});

// Writes the folder back to IndexedDB; called after each write of the store commits, and
// with `done` (called once that write-back is over, or at once when nothing may be written)
// before the game leaves. A call while a write-back runs becomes one more write-back after it.
Module.zcKeepStorage = function (done) {
  var storage = Module.zcStorage;
  if (done) {
    storage.waiting.push(done);
  }
  function answer(callbacks) {
    callbacks.forEach(function (callback) {
      try {
        callback();
      } catch (e) {
      }
    });
  }
  if (!storage.kept || !zcPlayer.mayWrite()) {
    var callbacks = storage.waiting;
    storage.waiting = [];
    answer(callbacks);
    return;
  }
  if (storage.syncing) {
    storage.again = true;
    return;
  }
  function run() {
    storage.syncing = true;
    var callbacks = storage.waiting;
    storage.waiting = [];
    FS.syncfs(false, function (error) {
      if (error && !storage.lost) {
        storage.lost = true;
        console.warn('zonecontrol: the browser refused to keep the data: ' + error);
      }
      answer(callbacks);
      if (storage.again) {
        storage.again = false;
        if (zcPlayer.mayWrite()) {
          run();
          return;
        }
        answer(storage.waiting.splice(0));
      }
      storage.syncing = false;
    });
  }
  run();
};

// --- a hidden tab, a phone's screen turned off --------------------------------------------------

// The sound stops at once (the frames stop too; the game pauses a running match when they come
// back, from SDL's own note of the hidden window), and what was written is sent to IndexedDB
// while the page still may: a phone may end a hidden tab without a word.
document.addEventListener('visibilitychange', function () {
  if (document.hidden) {
    zcSound.hold('hidden');
    Module.zcKeepStorage();
  } else {
    zcSound.free('hidden');
  }
});
window.addEventListener('pagehide', function () {
  Module.zcKeepStorage();
});

// --- the phone's Back ---------------------------------------------------------------------------

// Once the game runs, the page keeps one history entry of its own on top, so Back lands on the
// page's entry beneath it: the entry goes back on top and the game answers Back as its back key
// (the topmost screen or popup closes, a running match pauses, the menu asks whether to leave).
// Confirming on the menu goes back past both entries, for real. The entry is made within a
// gesture, since a browser may skip an entry made without one.
Module.zcPage = { backs: 0, leaving: false, entry: false };
(function () {
  var page = Module.zcPage;
  var kEntry = { zonecontrol: 'game' };
  function keepEntry() {
    if (page.entry || page.leaving || !zcGameRuns() || !zcPlayer.playing()) {
      return;
    }
    try {
      history.pushState(kEntry, '');
      page.entry = true;
    } catch (e) {
    }
  }
  ['pointerup', 'touchend', 'keydown'].forEach(function (name) {
    document.addEventListener(name, keepEntry, true);
  });
  window.addEventListener('popstate', function (event) {
    if (!page.entry || page.leaving || (event.state && event.state.zonecontrol)) {
      return;
    }
    try {
      history.pushState(kEntry, '');
    } catch (e) {
      page.entry = false;
    }
    if (zcPlayer.playing() && zcGameRuns()) {
      page.backs += 1;
    }
  });
  page.leave = function () {
    if (page.leaving) {
      return;
    }
    page.leaving = true;
    Module.zcKeepStorage(function () {
      var steps = page.entry ? 2 : 1;
      if (history.length > steps) {
        history.go(-steps);
      } else {
        // Nothing before the game in this tab (an installed app, a link opened in a new tab).
        try {
          window.close();
        } catch (e) {
        }
      }
      // Still here a moment later: the tab could not go, and the game goes on.
      setTimeout(function () {
        page.leaving = false;
      }, 1000);
    });
  };
})();

// --- full screen --------------------------------------------------------------------------------

// Browsers switch to full screen only within the player's gesture, so the page watches taps on
// the settings' FullScreenSwitch and switches right there; the game reads the state each frame
// (Module.zcPage.fullScreen: 1 available, 2 on). An app opened full screen (display-mode
// fullscreen) is full screen with nothing to switch; a standalone app keeps the switch, which
// also hides the phone's status bar where the browser allows.
(function () {
  var page = Module.zcPage;
  var root = document.documentElement;
  var launchedFull = window.matchMedia ? window.matchMedia('(display-mode: fullscreen)') : null;
  var pending = null;
  var pressed = false;
  function element() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }
  function settled() {
    pending = null;
  }
  page.fullScreen = function () {
    // (The query matches full screen entered from the page too.)
    if (launchedFull && launchedFull.matches && !element()) {
      return 2;
    }
    var can = !!(document.fullscreenEnabled || document.webkitFullscreenEnabled) &&
        !!(root.requestFullscreen || root.webkitRequestFullscreen);
    var on = pending !== null ? pending : !!element();
    return (can ? 1 : 0) | (on ? 2 : 0);
  };
  function onSwitch(event) {
    if (!zcGameRuns() || !zcPlayer.playing() || !Module.zcQuery || !Module.canvas) {
      return false;
    }
    var answer = Module.zcQuery('object FullScreenSwitch');
    if (!answer || !answer.found || !answer.rect) {
      return false;
    }
    var box = Module.canvas.getBoundingClientRect();
    var x = event.clientX - box.left;
    var y = event.clientY - box.top;
    var r = answer.rect;
    return x >= r[0] && x <= r[0] + r[2] && y >= r[1] && y <= r[1] + r[3];
  }
  function toggle() {
    var on = !element();
    pending = on;
    try {
      var done = on ? (root.requestFullscreen ? root.requestFullscreen()
                                              : root.webkitRequestFullscreen())
                    : (document.exitFullscreen ? document.exitFullscreen()
                                               : document.webkitExitFullscreen());
      if (done && done.then) {
        done.then(settled, settled);
      }
    } catch (e) {
      settled();
    }
  }
  document.addEventListener('pointerdown', function (event) {
    pressed = (page.fullScreen() & 1) !== 0 && onSwitch(event);
  }, true);
  document.addEventListener('pointerup', function (event) {
    if (pressed && onSwitch(event)) {
      toggle();
    }
    pressed = false;
  }, true);
  ['fullscreenchange', 'webkitfullscreenchange', 'fullscreenerror',
   'webkitfullscreenerror'].forEach(function (name) {
    document.addEventListener(name, settled);
  });
})();

// --- the device's pixel ratio -------------------------------------------------------------------

// A window moved to a screen of another density changes the ratio without a resize, and SDL
// reads the ratio only on a resize: one is sent, so the canvas follows instead of blurring.
// The media query says so at once; the frames look too, for browsers that do not tell (an
// emulated change of density is not told).
var zcPixelRatio = window.devicePixelRatio || 1;
function zcFollowPixelRatio() {
  var ratio = window.devicePixelRatio || 1;
  if (ratio !== zcPixelRatio) {
    zcPixelRatio = ratio;
    window.dispatchEvent(new Event('resize'));
  }
}
(function follow() {
  if (!window.matchMedia) {
    return;
  }
  var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
  function changed() {
    if (query.removeEventListener) {
      query.removeEventListener('change', changed);
    } else if (query.removeListener) {
      query.removeListener(changed);
    }
    follow();
    zcFollowPixelRatio();
  }
  if (query.addEventListener) {
    query.addEventListener('change', changed);
  } else if (query.addListener) {
    query.addListener(changed);
  }
})();

// --- what the automated check reads -------------------------------------------------------------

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
  zcFollowPixelRatio();
};

// Read-only questions about the scene on screen (see WebPage.h); null before the first frame.
Module.zcQuery = function (request) {
  if (!Module.zcQueryContext) {
    return null;
  }
  ccall('zc_web_query', null, ['number', 'string'], [Module.zcQueryContext, request]);
  return JSON.parse(Module.zcAnswer);
};
