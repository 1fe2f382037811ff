// Catchfall's page script, run before the game starts (emcc --pre-js).
//
// The address's query becomes the command line: ?seed=7&offline gives "--seed 7 --offline".
// ?driven starts the page with no frames of its own: only Module.catchfallDrive advances the game.
// The saves live in the browser's IndexedDB: the game's data folder (/libsdl) is read from it
// before the game starts and written back after each save.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var params = new URLSearchParams(window.location.search);
  var args = [];
  params.forEach(function (value, key) {
    if (key === 'driven') return;
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  Module.arguments = args;
  Module.catchfallDriven = params.has('driven');
  Module.canvas = document.getElementById('canvas');

  // The engine's log goes to the browser's console; only errors show as console errors.
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) {
    if (/^\[(error|critical)\]/.test(text) || /^error: /.test(text)) console.error(text);
    else if (/^\[warning\]/.test(text)) console.warn(text);
    else console.log(text);
  };

  var dataFolder = '/libsdl';
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('catchfall-saves');
    FS.syncfs(true, function (err) {
      if (err) console.warn('Catchfall: saved games could not be read: ' + err);
      removeRunDependency('catchfall-saves');
    });
  });

  // One write-back at a time; a save made while one runs is written by the next.
  var syncing = false, again = false;
  Module.catchfallSaving = 0;
  Module.catchfallPersist = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    Module.catchfallSaving++;
    FS.syncfs(false, function (err) {
      syncing = false;
      Module.catchfallSaving--;
      if (err) console.error('Catchfall: the save could not be stored: ' + err);
      if (again) { again = false; Module.catchfallPersist(); }
    });
  };

  Module.catchfallStartMs = performance.now();
  Module.catchfallFirstFrame = function () {
    Module.catchfallFirstFrameMs = performance.now();
  };
  Module.catchfallStarted = function () { Module.catchfallRunning = true; };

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
