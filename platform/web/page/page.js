// The page around the game's module: the canvas, sound and stored
// preferences (canvas.js, sound.js, storage.js), the touches, mouse and back
// key, the phone's full screen and orientation, and the harness tests read
// (window.skyquill).
'use strict';

(function () {
  const PREFS_FOLDER = '/prefs';
  const PREFS_FILE = PREFS_FOLDER + '/prefs.json';
  const FRAME_TIMES_KEPT = 600;

  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('game');
  const gameCanvas = Skyquill.Canvas(canvas);
  const audio = Skyquill.Sound();
  let prefs = null;
  const traceLines = [];
  const errors = [];
  const shares = [];
  const frameTimes = [];
  const stats = { frames: 0, stopped: false };

  function fit() {
    const { width, height } = gameCanvas.fit();
    // The module's exports exist before its code has loaded; it takes the
    // size once it has started.
    if (started) Module._skyquill_resize(width, height);
  }

  // ---- input -------------------------------------------------------------

  const DOWN = 0,
    MOVE = 1,
    UP = 2,
    CANCEL = 3;
  let started = false;

  function onTouches(phase) {
    return (event) => {
      event.preventDefault();
      if (!started) return;
      for (const t of event.changedTouches) Module._skyquill_touch(phase, t.identifier | 0, t.clientX, t.clientY);
    };
  }

  function onMouse(phase) {
    return (event) => {
      if (event.pointerType !== 'mouse' || !started) return;
      if (phase !== MOVE && event.button !== 0) return;
      Module._skyquill_mouse(phase, event.clientX, event.clientY);
    };
  }

  // On a phone the first tap takes the game to full screen, turned landscape.
  let fullscreenAsked = false;
  function enterFullscreen() {
    if (fullscreenAsked || !matchMedia('(pointer: coarse)').matches) return;
    fullscreenAsked = true;
    const root = document.documentElement;
    if (!document.fullscreenEnabled || !root.requestFullscreen) return;
    root
      .requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});
  }

  function gesture() {
    audio.unlock();
    enterFullscreen();
  }

  function listen() {
    const options = { passive: false };
    canvas.addEventListener('touchstart', onTouches(DOWN), options);
    canvas.addEventListener('touchmove', onTouches(MOVE), options);
    canvas.addEventListener('touchend', onTouches(UP), options);
    canvas.addEventListener('touchcancel', onTouches(CANCEL), options);
    canvas.addEventListener('pointerdown', onMouse(DOWN));
    window.addEventListener('pointermove', onMouse(MOVE));
    window.addEventListener('pointerup', onMouse(UP));
    window.addEventListener('touchend', gesture);
    window.addEventListener('pointerup', gesture);
    window.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('resize', fit);
    window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !event.repeat && started) Module._skyquill_back();
    });
    // The browser's back is the game's back key: an entry of our own takes it.
    history.pushState({ skyquill: true }, '');
    window.addEventListener('popstate', () => {
      if (started) Module._skyquill_back();
      history.pushState({ skyquill: true }, '');
    });
    document.addEventListener('visibilitychange', () => {
      if (!started) return;
      if (document.hidden) Module._skyquill_save();
      Module._skyquill_visible(document.hidden ? 0 : 1);
      audio.hold(document.hidden);
    });
    window.addEventListener('pagehide', () => {
      if (started) Module._skyquill_save();
    });
    window.addEventListener('storage', (event) => {
      if (prefs) prefs.onStorage(event, saveNow);
    });
  }

  function saveNow() {
    if (started) Module._skyquill_save();
    return started;
  }

  // ---- what the module calls -----------------------------------------------

  let lastFrameDone = null;
  const page = {
    audio,
    draw: gameCanvas.draw,
    frameDone() {
      prefs.sync();
      const now = performance.now();
      if (lastFrameDone !== null) {
        frameTimes.push(now - lastFrameDone);
        if (frameTimes.length > FRAME_TIMES_KEPT) frameTimes.shift();
      }
      lastFrameDone = now;
      stats.frames++;
    },
    saved() {
      prefs.sync();
    },
    stopped() {
      stats.stopped = true;
    },
    open(url) {
      window.open(url, '_blank', 'noopener');
      return true;
    },
    copy(text) {
      shares.push({ via: 'clipboard', text });
      const fallback = () => {
        const field = document.createElement('textarea');
        field.value = text;
        document.body.appendChild(field);
        field.select();
        document.execCommand('copy');
        field.remove();
      };
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(fallback);
      else fallback();
    },
    share(link) {
      if (!navigator.share) {
        page.copy(link);
        return;
      }
      shares.push({ via: 'share', text: link });
      navigator.share({ title: document.title, url: link }).catch(() => {});
    },
  };

  function fail(message) {
    const notice = document.getElementById('failed');
    notice.textContent = message;
    notice.classList.add('shown');
  }

  // ---- the module ----------------------------------------------------------

  const args = ['--trace', '-', '--prefs', PREFS_FILE, '--assets', '/assets'];
  for (const name of ['scene', 'seed']) if (params.has(name)) args.push('--' + name, params.get(name));
  for (const name of ['autoplay', 'fast', 'fps']) if (params.get(name) === '1') args.push('--' + name);

  const pageReady = Promise.all([gameCanvas.loadSprites(), document.fonts.load('32px Skyquill')]);

  window.Module = {
    arguments: args,
    locateFile: Skyquill.site.locate,
    instantiateWasm: Skyquill.site.instantiateWasm,
    skyquillPage: page,
    print(line) {
      if (line.startsWith('{')) traceLines.push(line);
      else console.log(line);
    },
    printErr(line) {
      errors.push(line);
      console.warn(line);
    },
    preRun: [
      () => {
        prefs = Skyquill.StoredPrefs(Module.FS, PREFS_FOLDER, PREFS_FILE, () => Module._skyquill_prefs_changed());
        prefs.restore();
        Module.addRunDependency('page');
        pageReady.catch((e) => errors.push('page: ' + e)).then(() => Module.removeRunDependency('page'));
      },
    ],
    postRun: [
      () => {
        started = true;
        fit();
        if (errors.some((line) => line.startsWith('skyquill:'))) fail(errors.join('\n'));
      },
    ],
    onAbort(what) {
      fail('The game stopped: ' + what);
    },
  };

  listen();
  fit();

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // ---- the harness -----------------------------------------------------------

  function reply(json) {
    const parsed = JSON.parse(json);
    if (parsed && parsed.error) throw new Error(parsed.error);
    return parsed;
  }

  window.skyquill = {
    ready: () => started && stats.frames > 0,
    // The script language's get: get("Component.field").
    get: (field) => reply(Module.ccall('skyquill_get', 'string', ['string'], [field])).value,
    // Page pixels of the visible control bound to "Component.Operation".
    locate: (call, argument) =>
      reply(
        Module.ccall('skyquill_locate', 'string', ['string', 'number'], [call, argument === undefined ? -1 : argument]),
      ),
    // The trace as JSON Lines, and parsed.
    trace: () => traceLines.join('\n') + (traceLines.length ? '\n' : ''),
    events: () => traceLines.map((line) => JSON.parse(line)),
    errors: () => errors.slice(),
    shares: () => shares.slice(),
    stats: () => ({ ...stats, ...gameCanvas.stats, frameTimes: frameTimes.slice() }),
    // The sound context's state and which channels sound now.
    audio: () => ({
      state: audio.context ? audio.context.state : 'none',
      sounding: audio.channels.map((c, n) => (audio.isSounding(n) ? n : -1)).filter((n) => n >= 0),
    }),
  };
})();
