// Catchfall's page script, run before the game starts (emcc --pre-js).
//
// The address's query gives the game the options a link may carry: ?seed=7&offline gives
// "--seed 7 --offline". Only the page's own keys count (seed, level, config, offline, driven);
// any other key, such as a link's tracking tags, is ignored. ?driven starts the page with no
// frames of its own: only Module.catchfallDrive advances the game.
// The game draws into a canvas of the pixels the player's screen shows (at most 1080x1920).
// The saves live in the browser's IndexedDB: the game's data folder (/libsdl) is read from it
// before the game starts and written back after each save. Where the browser has no IndexedDB
// or refuses it, the game plays on and the page says once that progress will not be kept.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var kWidth = 540, kHeight = 960, kMaxWidth = 1080, kMaxHeight = 1920, kMinSide = 64;

  var params = new URLSearchParams(window.location.search);
  var valueKeys = ['seed', 'level', 'config'];
  var flagKeys = ['offline'];
  var args = [];
  params.forEach(function (value, key) {
    if (valueKeys.indexOf(key) >= 0) args.push('--' + key, value);
    else if (flagKeys.indexOf(key) >= 0) args.push('--' + key);
  });

  // The canvas's backing store: the device pixels of the box the canvas is shown in (the
  // game's shape, as large as the window allows), never more than the game's full size.
  function backingSize() {
    var ratio = window.devicePixelRatio || 1;
    var fit = Math.min(window.innerWidth / kWidth, window.innerHeight / kHeight);
    var width = Math.min(kMaxWidth, Math.round(Math.floor(kWidth * fit) * ratio));
    if (!(width >= kMinSide)) width = kWidth;  // a window not laid out yet
    var height = Math.round((width * kHeight) / kWidth);
    if (height > kMaxHeight) height = kMaxHeight;
    return [width, height];
  }
  var backing = backingSize();
  args.push('--size', backing[0] + 'x' + backing[1]);

  Module.arguments = args;
  Module.catchfallDriven = params.has('driven');
  Module.canvas = document.getElementById('canvas');

  // The game's complaints about its start (a bad option in the address, a level that is not
  // there) are kept, so that a start that fails can show them.
  var startLines = [];
  // The engine's log goes to the browser's console; only errors show as console errors.
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) {
    if (!Module.catchfallRunning && /^catchfall: /.test(text)) startLines.push(text.slice(11));
    if (/^\[(error|critical)\]/.test(text) || /^error: /.test(text)) console.error(text);
    else if (/^\[warning\]/.test(text)) console.warn(text);
    else console.log(text);
  };

  function show(title, detail, action, run) {
    if (window.catchfallShowFailure) window.catchfallShowFailure(title, detail, action, run);
  }
  // Called by the game when it cannot start: what it said, and a start without the options.
  Module.catchfallStartFailed = function () {
    var plain = window.location.pathname;
    show('Catchfall could not start', startLines.length ? startLines
      : ['The game stopped before its first screen.'], 'Start the game without options',
    function () { window.location.assign(plain); });
  };
  // A download that fails before the game runs throws from its request's handler (the data)
  // or rejects its promise (the code).
  function loadFailed(text) {
    if (Module.catchfallRunning || !window.catchfallLoadFailed) return;
    var what = /index\.\w+/.exec(String(text || ''));
    window.catchfallLoadFailed(what ? what[0] : '');
  }
  window.addEventListener('error', function (e) {
    if (e.target === window) loadFailed(e.message);
  });
  window.addEventListener('unhandledrejection', function (e) { loadFailed(e.reason); });

  // The notice that progress will not be kept, shown once; the game plays on.
  var storageUsable = true;
  function storageRefused(why) {
    console.warn('Catchfall: the saves cannot be stored: ' + why);
    if (Module.catchfallStorageNotice) return;
    Module.catchfallStorageNotice = true;
    var card = document.createElement('div');
    card.id = 'notice';
    card.className = 'card';
    card.setAttribute('role', 'status');
    var p = document.createElement('p');
    p.textContent = 'This browser does not let the game store anything, so your progress '
      + 'will not be kept after you leave.';
    var b = document.createElement('button');
    b.id = 'noticeOk';
    b.textContent = 'OK';
    b.onclick = function () { card.remove(); };
    card.appendChild(p);
    card.appendChild(b);
    document.body.appendChild(card);
  }
  function browserStorage() {
    try {
      return window.indexedDB || null;
    } catch (e) {  // some private modes throw at the very look
      return null;
    }
  }

  var dataFolder = '/libsdl';
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(dataFolder);
    // Without the browser's storage the folder lives in memory for this visit only.
    if (!browserStorage()) {
      storageUsable = false;
      storageRefused('this browser has no IndexedDB');
      return;
    }
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('catchfall-saves');
    try {
      FS.syncfs(true, function (err) {
        // Saves that could not be read are never written over by this visit's.
        if (err) {
          storageUsable = false;
          storageRefused('the saved games could not be read: ' + err);
        }
        removeRunDependency('catchfall-saves');
      });
    } catch (e) {
      storageUsable = false;
      storageRefused('the saved games could not be read: ' + e);
      removeRunDependency('catchfall-saves');
    }
  });

  // One write-back at a time; a save made while one runs is written by the next. Each
  // write-back stores the whole folder, so one that failed is tried again at once; storage
  // that fails twice running is told to the player (and still tried at each save).
  var syncing = false, again = false, failures = 0;
  Module.catchfallSaving = 0;
  Module.catchfallPersist = function () {
    if (!storageUsable) return;
    if (syncing) { again = true; return; }
    syncing = true;
    Module.catchfallSaving++;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        if (++failures >= 2) storageRefused('the save could not be stored: ' + err);
        else again = true;
      } else {
        failures = 0;
      }
      if (again) { again = false; Module.catchfallPersist(); }
      Module.catchfallSaving--;
    });
  };

  Module.catchfallStartMs = performance.now();
  Module.catchfallFirstFrame = function () {
    Module.catchfallFirstFrameMs = performance.now();
  };
  Module.catchfallStarted = function () {
    Module.catchfallRunning = true;
    keepForOffline();
  };

  // The service worker keeps this build for offline starts (web/sw.js). It is registered once
  // the game runs, so a new build it finds waits until this page has all of its own files and
  // is then told to take over: the next load starts the new build, never a mix of the two.
  // Driven pages (tests, tools) leave it out.
  function keepForOffline() {
    if (Module.catchfallDriven || !('serviceWorker' in navigator) || !window.isSecureContext) return;
    var takeOver = function (worker) {
      if (worker && navigator.serviceWorker.controller) worker.postMessage('catchfall-take-over');
    };
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      takeOver(registration.waiting);
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        if (!worker) return;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') takeOver(worker);
        });
      });
      Module.catchfallOffline = registration;
    }).catch(function (e) {
      console.warn('Catchfall: the game is not kept for offline play: ' + e);
    });
  }

  // Sound: SDL's audio context starts suspended where the browser waits for the player, and
  // SDL's own one-shot listeners may all fire before the page is allowed to play (a phone's
  // first touchstart comes before its activation). Every tap, click or key tries again until
  // the context runs. A hidden page is silent: its context is suspended while it is hidden.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  var suspendedWhileHidden = false;
  function resumeAudio() {
    var ctx = audioContext();
    if (!ctx || ctx.state === 'running' || ctx.state === 'closed' || document.hidden) return;
    ctx.resume().catch(function () {});
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, true);
  });
  document.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (!ctx) return;
    if (document.hidden) {
      if (ctx.state !== 'running') return;
      suspendedWhileHidden = true;
      ctx.suspend().catch(function () {});
    } else if (suspendedWhileHidden) {
      suspendedWhileHidden = false;
      resumeAudio();
    }
  });

  // Driver commands (lines of a script); answers the lines the driver printed.
  Module.catchfallDrive = function (lines) {
    var text = Module.ccall('catchfall_drive', 'string', ['string'], [lines]);
    return text.split('\n').filter(function (line) { return line.length > 0; });
  };

  // Where a finger would reach the named control now: [x, y] in canvas pixels from the
  // top-left corner, or null when no visible control has that name.
  Module.catchfallLocate = function (name) {
    var text = Module.ccall('catchfall_locate', 'string', ['string'], [name]);
    return text ? text.split(' ').map(Number) : null;
  };

  // Portrait: the canvas keeps the game's shape, as large as the window allows, letterboxed.
  function fit() {
    var c = Module.canvas;
    if (!c.width || !c.height) return;
    var scale = Math.min(window.innerWidth / c.width, window.innerHeight / c.height);
    c.style.width = Math.floor(c.width * scale) + 'px';
    c.style.height = Math.floor(c.height * scale) + 'px';
  }
  window.addEventListener('resize', fit);
  Module.postRun = Module.postRun || [];
  Module.postRun.push(fit);
  Module.catchfallFit = fit;
})();
