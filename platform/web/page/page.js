// The page around the game's module: the canvas, sound and stored
// preferences (canvas.js, sound.js, storage.js), the touches, mouse and back
// key, the phone's full screen and orientation, and the harness tests read
// (window.skyquill).
'use strict';

(function () {
  const PREFS_FOLDER = '/prefs';
  const PREFS_FILE = PREFS_FOLDER + '/prefs.json';
  // 20 s of play at 120 Hz, for the benchmark.
  const FRAME_TIMES_KEPT = 2400;

  const params = new URLSearchParams(location.search);
  // A shared run (?replay=<its text>) plays on preferences of its own: the
  // player's stored progress is neither read nor written.
  const sharedRun = params.get('replay');
  const SHARED_RUN_FILE = '/shared-run.txt';
  // The player's own run is recorded, to be shared as a link.
  const RECORDED_RUN_FILE = '/recorded-run.replay';
  const canvas = document.getElementById('game');
  const gameCanvas = Skyquill.Canvas(canvas);
  const audio = Skyquill.Sound();
  let prefs = null;
  const traceLines = [];
  const errors = [];
  const shares = [];
  const frameTimes = [];
  const stats = { frames: 0, stopped: false, clipsRendered: null, clipsStored: false };

  function fit() {
    const { width, height, insets } = gameCanvas.fit();
    // The module's exports exist before its code has loaded; it takes the
    // size once it has started.
    if (started) Module._skyquill_resize(width, height, insets.left, insets.top, insets.right, insets.bottom);
  }

  // ---- input -------------------------------------------------------------

  const DOWN = 0,
    MOVE = 1,
    UP = 2,
    CANCEL = 3;
  let started = false;
  let stopped = false;

  // Every move the browser merged into this event, each with its own time
  // stamp, so a quick swipe in a slow frame still reaches the ticks it
  // happened in; where the browser keeps none, the event itself.
  function moves(event) {
    const merged = typeof event.getCoalescedEvents === 'function' ? event.getCoalescedEvents() : [];
    return merged.length ? merged : [event];
  }

  // Fingers and pens are touches by their pointer ids; a finger is the
  // game's when it came down on the canvas.
  const fingers = new Set();
  function onFinger(phase, event) {
    const id = event.pointerId;
    if (phase === DOWN) {
      if (event.target !== canvas) return;
      fingers.add(id);
    } else if (!fingers.has(id)) {
      return;
    }
    const steps = phase === MOVE ? moves(event) : [event];
    for (const step of steps) Module._skyquill_touch(phase, id, step.clientX, step.clientY, step.timeStamp);
    if (phase === UP || phase === CANCEL) fingers.delete(id);
  }

  // The mouse is never cancelled: its button comes up.
  function onMouse(phase, event) {
    if (phase === CANCEL || (phase === DOWN && event.target !== canvas)) return;
    if (phase !== MOVE && event.button !== 0) return;
    const steps = phase === MOVE ? moves(event) : [event];
    for (const step of steps) Module._skyquill_mouse(phase, step.clientX, step.clientY, step.timeStamp);
  }

  function onPointer(phase) {
    return (event) => {
      if (!started || stopped) return;
      if (event.pointerType === 'mouse') onMouse(phase, event);
      else onFinger(phase, event);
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
    if (!held) audio.unlock();
    enterFullscreen();
  }

  function listen() {
    // The touches come as pointer events; the browser's own handling of
    // them (a long press's menu, a double tap's zoom) is turned off.
    const noDefault = (event) => event.preventDefault();
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
      canvas.addEventListener(type, noDefault, { passive: false });
    canvas.addEventListener('pointerdown', onPointer(DOWN));
    window.addEventListener('pointermove', onPointer(MOVE));
    window.addEventListener('pointerup', onPointer(UP));
    window.addEventListener('pointercancel', onPointer(CANCEL));
    window.addEventListener('touchend', gesture);
    window.addEventListener('pointerup', gesture);
    window.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('resize', fit);
    window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !event.repeat && started && !stopped) Module._skyquill_back();
    });
    // The browser's back is the game's back key: an entry of our own takes it.
    history.pushState({ skyquill: true }, '');
    window.addEventListener('popstate', () => {
      if (stopped) return;
      if (started) Module._skyquill_back();
      history.pushState({ skyquill: true }, '');
    });
    document.addEventListener('visibilitychange', () => {
      if (started && document.hidden) Module._skyquill_save();
      holdWhileUnseen();
    });
    upright.addEventListener('change', holdWhileUnseen);
    window.addEventListener('pagehide', () => {
      if (started) Module._skyquill_save();
    });
    window.addEventListener('storage', (event) => {
      if (prefs) prefs.onStorage(event, saveNow);
    });
  }

  // A hidden page and a phone held upright (the notice to turn it covers
  // the game) both stop the frames and the sound, as if the game were away.
  const upright = matchMedia('(orientation: portrait)');
  let held = false;
  function holdWhileUnseen() {
    const unseen = document.hidden || upright.matches;
    if (!started || stopped || unseen === held) return;
    held = unseen;
    Module._skyquill_visible(unseen ? 0 : 1);
    audio.hold(unseen);
  }

  function saveNow() {
    if (started) Module._skyquill_save();
    return started;
  }

  // ---- what the module calls -----------------------------------------------

  // The rendered sounds kept between visits: the module's clip folder on
  // IndexedDB. Where there is none, or it refuses (a private window), they
  // are rendered again each visit.
  let clipStore = null;
  function noClipStore(why) {
    clipStore = null;
    console.warn(`skyquill: the sounds are not kept between visits (${why})`);
  }

  function openClipStore(folder) {
    const opened = () => Module._skyquill_clip_store_opened();
    const IDBFS = Module.FS.filesystems.IDBFS;
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB || !IDBFS) throw new Error('no IndexedDB here');
      Module.FS.mkdirTree(folder);
      Module.FS.mount(IDBFS, {}, folder);
      clipStore = folder;
    } catch (error) {
      noClipStore(error.message || error);
      setTimeout(opened, 0);
      return;
    }
    Module.FS.syncfs(true, (error) => {
      if (error) noClipStore(error.message || error);
      opened();
    });
  }

  function storeClips() {
    if (clipStore === null) return;
    Module.FS.syncfs(false, (error) => {
      if (error) noClipStore(error.message || error);
      else stats.clipsStored = true;
    });
  }

  const startTurns = new MessageChannel();
  startTurns.port1.onmessage = () => Module._skyquill_start_turn();

  let lastFrameDone = null;
  const page = {
    audio,
    draw: gameCanvas.draw,
    frameDone() {
      if (prefs) prefs.sync();
      const now = performance.now();
      if (lastFrameDone !== null) {
        frameTimes.push(now - lastFrameDone);
        if (frameTimes.length > FRAME_TIMES_KEPT) frameTimes.shift();
      }
      lastFrameDone = now;
      stats.frames++;
    },
    saved() {
      if (prefs) prefs.sync();
    },
    openClipStore,
    nextTurn() {
      startTurns.port2.postMessage(null);
    },
    starting(done, total) {
      Skyquill.site.starting(done / total);
    },
    clipsReady(rendered) {
      stats.clipsRendered = rendered;
      Skyquill.site.starting(1);
      if (rendered > 0) storeClips();
    },
    launched() {
      started = true;
      fit();
      holdWhileUnseen();
      const failed = errors.some((line) => line.startsWith('skyquill:'));
      if (failed && sharedRun !== null) refuseSharedRun();
      else if (failed) fail(errors.join('\n'));
    },
    stopped() {
      stats.stopped = true;
      stopped = true;
      audio.hold(true);
      leave();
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
    // Called from the tick after the tap on the game's share offer: the
    // tap's activation still lets the page open the sheet.
    share(given, title, text) {
      // A run's link is relative to the page; whoever gets it needs the whole address.
      const link = new URL(given, location.href).href;
      const SHARED = 0,
        CANCELLED = 1,
        FAILED = 2;
      const ended = (how, reason = '') =>
        Module.ccall('skyquill_share_ended', null, ['number', 'string'], [how, reason]);
      if (!navigator.share) {
        page.copy(link);
        ended(SHARED);
        return;
      }
      shares.push({ via: 'share', text: link });
      navigator
        .share({ title, text, url: link })
        .then(() => ended(SHARED))
        .catch((error) => (error.name === 'AbortError' ? ended(CANCELLED) : ended(FAILED, String(error.message))));
    },
  };

  // A page cannot close its tab: a game opened from another site goes back
  // there; otherwise, and while the way back loads, a closing page with a
  // way to play again.
  function leave() {
    if (sharedRun !== null) {
      showClosing('That was a shared run of Skyquill', 'Play Skyquill');
      return;
    }
    showClosing('Thanks for playing Skyquill', 'Play again');
    const cameFromElsewhere = document.referrer && new URL(document.referrer).origin !== location.origin;
    // Our own history entry above the game's.
    if (cameFromElsewhere && history.length > 2) history.go(-2);
  }

  function showClosing(message, playLabel) {
    const notice = document.createElement('div');
    notice.id = 'closed';
    notice.className = 'notice';
    notice.style.display = 'flex';
    notice.style.flexDirection = 'column';
    const again = document.createElement('a');
    again.href = location.pathname;
    again.textContent = playLabel;
    again.style.cssText = 'color: #fff; display: inline-block; padding: 16px 32px; margin-top: 16px;';
    notice.append(message, again);
    document.body.appendChild(notice);
  }

  function fail(message) {
    const notice = document.getElementById('failed');
    notice.textContent = message;
    notice.classList.add('shown');
  }

  // A link that cannot play here (made with other assets, or cut short)
  // says why, and leads into the game instead.
  function refuseSharedRun() {
    const why = errors
      .filter((line) => line.startsWith('skyquill: '))
      .map((line) => line.slice('skyquill: '.length).replace(SHARED_RUN_FILE + ': ', ''));
    fail('This shared run cannot be played here: ' + why.join('; '));
    const play = document.createElement('a');
    play.href = location.pathname;
    play.textContent = 'Play Skyquill';
    play.style.cssText = 'color: #fff; display: block; padding: 16px 32px;';
    document.getElementById('failed').appendChild(play);
  }

  // ---- the module ----------------------------------------------------------

  // The game's flags from the address; a shared run takes its seed, scene
  // and bird from its own text.
  function gameArguments() {
    const switches = (names) => names.filter((name) => params.get(name) === '1').map((name) => '--' + name);
    if (sharedRun !== null)
      return ['--trace', '-', '--replay', SHARED_RUN_FILE, '--assets', '/assets', ...switches(['fast', 'fps'])];
    const args = ['--trace', '-', '--prefs', PREFS_FILE, '--assets', '/assets', '--record', RECORDED_RUN_FILE];
    for (const name of ['scene', 'seed']) if (params.has(name)) args.push('--' + name, params.get(name));
    return args.concat(switches(['autoplay', 'fast', 'fps']));
  }
  const args = gameArguments();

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
        if (sharedRun !== null) {
          Module.FS.writeFile(SHARED_RUN_FILE, sharedRun);
        } else {
          prefs = Skyquill.StoredPrefs(Module.FS, PREFS_FOLDER, PREFS_FILE, () => Module._skyquill_prefs_changed());
          prefs.restore();
        }
        Module.addRunDependency('page');
        pageReady.catch((e) => errors.push('page: ' + e)).then(() => Module.removeRunDependency('page'));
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
    // Started, and drawing (or held, out of sight, before its first frame).
    ready: () => started && (stats.frames > 0 || held),
    // The script language's get: get("Component.field").
    get: (field) => reply(Module.ccall('skyquill_get', 'string', ['string'], [field])).value,
    // The visible control bound to "Component.Operation": its centre and size in page pixels.
    locate: (call, argument) =>
      reply(
        Module.ccall('skyquill_locate', 'string', ['string', 'number'], [call, argument === undefined ? -1 : argument]),
      ),
    // The trace as JSON Lines, and parsed.
    trace: () => traceLines.join('\n') + (traceLines.length ? '\n' : ''),
    events: () => traceLines.map((line) => JSON.parse(line)),
    errors: () => errors.slice(),
    shares: () => shares.slice(),
    // A link that plays the run so far in any browser; null for a shared run.
    runLink: () => {
      const text = Module.ccall('skyquill_recorded_run', 'string', [], []);
      return text ? location.origin + location.pathname + '?replay=' + text : null;
    },
    stats: () => ({ ...stats, ...gameCanvas.stats, frameTimes: frameTimes.slice() }),
    // The sound context's state and which channels sound now.
    audio: () => ({
      state: audio.context ? audio.context.state : 'none',
      sounding: audio.channels.map((c, n) => (audio.isSounding(n) ? n : -1)).filter((n) => n >= 0),
    }),
  };
})();
