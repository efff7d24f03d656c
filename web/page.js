// Starts the game on the page: the query's parameters are the game's options (?seed=3 is --seed 3,
// ?mute is --mute), the loading progress is shown until the first frame, and errors stay on the page.
'use strict';

(function () {
  const status = document.getElementById('status');

  function show(text) {
    status.textContent = text;
    status.hidden = false;
  }

  // The game could not start or stopped; the page says why, and a test can tell.
  function fail(text) {
    window.pancakeError = text;
    show(text);
  }

  function optionsFromQuery() {
    const args = [];
    for (const [name, value] of new URLSearchParams(window.location.search)) {
      args.push(value === '' ? '--' + name : '--' + name + '=' + value);
    }
    return args;
  }

  window.Module = {
    arguments: optionsFromQuery(),
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // Emscripten reports the download of the program and the fonts here, e.g. "Downloading data... (5/10)".
    setStatus: (text) => {
      const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (progress) {
        show('Loading the diner… ' + Math.round((100 * progress[1]) / progress[2]) + '%');
      }
    },
    // Called by the game once its first frame is drawn.
    onGameReady: () => {
      status.hidden = true;
      window.pancakeReadyMs = performance.now();
    },
    onAbort: (what) => fail('The game stopped: ' + what),
    onGameError: fail,
  };

  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run the game: it has no WebAssembly.');
    return;
  }
  const script = document.createElement('script');
  script.src = 'pancake-web.js';
  script.onerror = () => fail('The game could not be loaded; reload the page to try again.');
  document.body.appendChild(script);
})();
