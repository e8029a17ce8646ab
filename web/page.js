// The page around the game: checks what the browser offers, shows the download, passes the game
// its start-up options, and on the first touch unlocks sound and asks for a full landscape screen.
'use strict';
(function () {
  const problem = document.getElementById('problem');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const canvas = document.getElementById('canvas');

  function showProblem(text) {
    problem.textContent = text;
    problem.hidden = false;
    loading.classList.add('done');
  }

  function hasWebGl() {
    try {
      const c = document.createElement('canvas');
      return !!(c.getContext('webgl2') || c.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== 'object') {
    showProblem('This browser cannot run Brickleap: it has no WebAssembly. A current Chrome, Firefox or Safari can.');
    return;
  }
  if (!hasWebGl()) {
    showProblem('This browser cannot draw Brickleap: WebGL is off or missing. Turn on hardware acceleration, or try another browser.');
    return;
  }

  const touch = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  // A few start-up options may come in the address (for trying a level or playing a recording).
  const query = new URLSearchParams(location.search);
  // The data folder is preloaded at /data.
  const args = ['--data-root', '/data'];
  const replay = query.get('replay');
  // A recording carries its own controls, made on a desktop: it plays back as one.
  if (replay && /^[0-9A-Za-z_-]+$/.test(replay)) args.push('--replay', '/data/replays/' + replay + '.replay', '--state');
  else args.push('--build-kind', touch ? 'phone' : 'desktop');
  // "save": the recording's run counts as the player's own and is kept; "state": print the game's
  // summary at the end (for the page's tests).
  if (query.has('save')) args.push('--data-dir', '/save/brickleap');
  if (query.has('state') && !args.includes('--state')) args.push('--state');
  const frames = query.get('frames');
  if (frames && /^[0-9]+$/.test(frames)) args.push('--frames', frames);
  const scene = query.get('scene');
  if (scene && /^[0-9A-Za-z_ -]+$/.test(scene)) args.push('--scene', scene);

  // What the game printed, for the page's tests and for anyone looking in the console.
  const output = [];
  window.brickleap = { output: output, exitCode: null, fps: 0, ready: false, savesStored: 0 };

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { output.push(text); console.log(text); },
    printErr: function (text) { output.push(text); console.warn(text); },
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    onRuntimeInitialized: function () {
      loading.classList.add('done');
      openButton.hidden = false;
      window.brickleap.ready = true;
      window.brickleap.readyMs = Math.round(performance.now());  // since the page was asked for
    },
    // A page has no window to close: after the game ends, a tap starts it again.
    onGameExit: function (code) {
      window.brickleap.exitCode = code;
      showProblem(code === 0 ? 'Thanks for playing Brickleap. Tap to play again.' : 'Brickleap stopped. Tap to start it again.');
      problem.addEventListener('pointerdown', function () { location.reload(); }, { once: true });
    },
    onSavesStored: function () { window.brickleap.savesStored++; },
    onAbort: function (what) { showProblem('Brickleap stopped: ' + what); },
  };
  // A replay file the player opens (the button, or dropped on the page) is written into the game's
  // file system and handed to the game, which plays it or says on screen why it cannot.
  const openButton = document.getElementById('open-replay');
  const picker = document.getElementById('replay-file');
  let opened = 0;
  function openReplay(file) {
    if (!file || !window.brickleap.ready) return;
    file.arrayBuffer().then(function (data) {
      const name = (file.name || 'opened.replay').replace(/[^0-9A-Za-z._-]/g, '_');
      Module.FS.mkdirTree('/opened/' + ++opened);
      const where = '/opened/' + opened + '/' + name;
      Module.FS.writeFile(where, new Uint8Array(data));
      Module.ccall('brickleap_open_file', null, ['string'], [where]);
      canvas.focus();
    }).catch(function (e) { console.warn('the replay file cannot be read: ' + e); });
  }
  openButton.addEventListener('click', function () { picker.click(); });
  picker.addEventListener('change', function () {
    openReplay(picker.files[0]);
    picker.value = '';
  });
  document.addEventListener('dragover', function (e) { e.preventDefault(); });
  document.addEventListener('drop', function (e) {
    e.preventDefault();
    if (e.dataTransfer && e.dataTransfer.files.length) openReplay(e.dataTransfer.files[0]);
  });

  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    showProblem('The browser took the graphics away. Reload the page to play on.');
  });

  // Frames a second, counted over each second the page is shown.
  let frameCount = 0, since = performance.now();
  (function count(now) {
    frameCount++;
    if (now - since >= 1000) {
      window.brickleap.fps = Math.round((frameCount * 1000) / (now - since));
      frameCount = 0;
      since = now;
    }
    requestAnimationFrame(count);
  })(since);

  // Sound may start only from a gesture; a phone also lets the page go full screen and sideways then.
  function firstGesture() {
    window.removeEventListener('pointerdown', firstGesture, true);
    window.removeEventListener('keydown', firstGesture, true);
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (touch && document.documentElement.requestFullscreen && !document.fullscreenElement) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' })
        .then(function () { return screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null; })
        .catch(function () {});  // refused or not offered: the game plays in the page as it is
    }
  }
  window.addEventListener('pointerdown', firstGesture, true);
  window.addEventListener('keydown', firstGesture, true);
  // Keep the page itself still: no scrolling, pinching or long-press menu over the game.
  for (const type of ['touchmove', 'gesturestart', 'contextmenu'])
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('offline copy unavailable: ' + e); });
    });
  }

  const script = document.createElement('script');
  script.src = 'brickleap.js';
  script.onerror = function () { showProblem('Brickleap could not be downloaded. Check the connection and reload.'); };
  document.body.appendChild(script);
})();
