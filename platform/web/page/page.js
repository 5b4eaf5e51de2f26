// The page around the game's module: the canvas and its renderer, the
// touches, mouse and back key, WebAudio, the preferences kept in
// localStorage, the phone's full screen and orientation, and the harness
// tests read (window.skyquill).
'use strict';

(function () {
  const REFERENCE_WIDTH = 1920;
  const REFERENCE_HEIGHT = 1080;
  const BACKGROUND = 'rgb(41, 61, 92)';
  const PREFS_FOLDER = '/prefs';
  const PREFS_FILE = PREFS_FOLDER + '/prefs.json';
  const PREFS_KEY = 'skyquill.prefs';
  const UNREADABLE_PREFS_KEY = 'skyquill.prefs.unreadable';
  // DejaVu Sans: ascent and line spacing in ems, as the desktop's text draws.
  const FONT_ASCENT = 0.928;
  const LINE_SKIP = 1.164;
  const RASTER_CACHE_LIMIT = 400;
  const FRAME_TIMES_KEPT = 600;

  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('game');
  // Opaque: the compositor need not blend the canvas with the page.
  const ctx = canvas.getContext('2d', { alpha: false });
  const traceLines = [];
  const errors = [];
  const shares = [];
  const frameTimes = [];
  const stats = { firstFrameMs: null, frames: 0, drawMs: 0, stopped: false };

  // ---- the canvas and the letterbox -------------------------------------

  const view = { width: 1, height: 1, dpr: 1, box: { x: 0, y: 0, w: 1, h: 1 } };

  // As the engine's Letterbox: the largest 16:9 box centred in the page.
  function letterbox(width, height) {
    const scale = Math.min(width / REFERENCE_WIDTH, height / REFERENCE_HEIGHT);
    const w = Math.max(1, Math.round(REFERENCE_WIDTH * scale));
    const h = Math.max(1, Math.round(REFERENCE_HEIGHT * scale));
    return { x: Math.trunc((width - w) / 2), y: Math.trunc((height - h) / 2), w, h };
  }

  function fit() {
    view.width = Math.max(1, Math.round(window.innerWidth));
    view.height = Math.max(1, Math.round(window.innerHeight));
    view.dpr = window.devicePixelRatio || 1;
    canvas.style.width = view.width + 'px';
    canvas.style.height = view.height + 'px';
    canvas.width = Math.round(view.width * view.dpr);
    canvas.height = Math.round(view.height * view.dpr);
    view.box = letterbox(view.width, view.height);
    if (Module._skyquill_resize) Module._skyquill_resize(view.width, view.height);
  }

  // ---- pictures ----------------------------------------------------------

  const images = new Map();
  const rasters = new Map();
  const placeholder = (() => {
    const c = document.createElement('canvas');
    c.width = c.height = 8;
    const g = c.getContext('2d');
    g.fillStyle = '#ff00ff';
    g.fillRect(0, 0, 8, 8);
    return c;
  })();

  function loadSprites() {
    return fetch('sprites.json').then((r) => r.json()).then((names) => Promise.all(names.map((name) => {
      const image = new Image();
      image.src = 'assets/sprites/' + name + '.svg';
      images.set(name, image);
      return image.decode().catch(() => images.delete(name));
    })));
  }

  const channel = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
  const isWhite = (r, g, b) => r >= 0.999 && g >= 0.999 && b >= 0.999;

  // The picture drawn once into a bitmap at about the size it shows (the
  // next power of two, so it stays sharp), multiplied by the colour: the
  // browser then copies pixels each frame instead of drawing the SVG again.
  function raster(name, image, r, g, b, pixels) {
    let bucket = 16;
    while (bucket < pixels && bucket < 2048) bucket *= 2;
    const key = name + '|' + channel(r) + ',' + channel(g) + ',' + channel(b) + '|' + bucket;
    let picture = rasters.get(key);
    if (picture) return picture;
    if (rasters.size > RASTER_CACHE_LIMIT) rasters.clear();
    const longest = Math.max(image.naturalWidth, image.naturalHeight, 1);
    picture = document.createElement('canvas');
    picture.width = Math.max(1, Math.round(bucket * image.naturalWidth / longest));
    picture.height = Math.max(1, Math.round(bucket * image.naturalHeight / longest));
    const g2 = picture.getContext('2d');
    g2.drawImage(image, 0, 0, picture.width, picture.height);
    if (!isWhite(r, g, b)) {
      g2.globalCompositeOperation = 'multiply';
      g2.fillStyle = `rgb(${channel(r)}, ${channel(g)}, ${channel(b)})`;
      g2.fillRect(0, 0, picture.width, picture.height);
      g2.globalCompositeOperation = 'destination-in';
      g2.drawImage(image, 0, 0, picture.width, picture.height);
    }
    rasters.set(key, picture);
    return picture;
  }

  function picture(name, r, g, b, pixels) {
    const image = images.get(name);
    if (!image || !image.complete || !image.naturalWidth) return placeholder;
    return raster(name, image, r, g, b, pixels);
  }

  
  // ---- the draw list -----------------------------------------------------

  const strings = [];
  const decoder = new TextDecoder();
  const layouts = new Map();

  const rgba = (d, i) => `rgba(${channel(d[i + 2])}, ${channel(d[i + 3])}, ${channel(d[i + 4])}, ${d[i + 5]})`;
  const lineAlign = (fraction) => (fraction < 0.25 ? 0 : fraction > 0.75 ? 1 : 0.5);

  // Lines broken at newlines and, past maxWidth (0: none), between words.
  function layout(id, size, maxWidth) {
    const key = id + '|' + size + '|' + maxWidth;
    let found = layouts.get(key);
    if (found) return found;
    if (layouts.size > 2000) layouts.clear();
    ctx.font = `${size}px "DejaVu Sans"`;
    const lines = [];
    for (const paragraph of strings[id].split('\n')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        const tried = line ? line + ' ' + word : word;
        if (maxWidth > 0 && line && ctx.measureText(tried).width > maxWidth) {
          lines.push(line);
          line = word;
        } else {
          line = tried;
        }
      }
      lines.push(line);
    }
    const widths = lines.map((l) => ctx.measureText(l).width);
    found = { lines, widths, width: Math.max(0, ...widths), height: lines.length * size * LINE_SKIP };
    layouts.set(key, found);
    return found;
  }

  function drawLines(block, size, align, left, top) {
    ctx.font = `${size}px "DejaVu Sans"`;
    ctx.textBaseline = 'alphabetic';
    block.lines.forEach((line, n) => {
      const x = left + (block.width - block.widths[n]) * align;
      ctx.fillText(line, x, top + n * size * LINE_SKIP + size * FONT_ASCENT);
    });
  }

  function drawSprite(d, i, scale) {
    const w = d[i + 8];
    const h = d[i + 9];
    if (w <= 0 || h <= 0) return;
    ctx.save();
    ctx.translate(d[i + 6], d[i + 7]);
    if (d[i + 10]) ctx.rotate(-d[i + 10] * Math.PI / 180);
    ctx.scale(d[i + 11] ? -1 : 1, d[i + 12] ? -1 : 1);
    if (d[i + 1] < 0) {
      ctx.fillStyle = rgba(d, i);
      ctx.fillRect(-w / 2, -h / 2, w, h);
    } else {
      ctx.globalAlpha = d[i + 5];
      ctx.drawImage(picture(strings[d[i + 1]], d[i + 2], d[i + 3], d[i + 4], Math.max(w, h) * scale), -w / 2, -h / 2, w, h);
    }
    ctx.restore();
  }

  // Text is never mirrored; it turns about its anchor point.
  function drawWorldText(d, i) {
    const size = d[i + 8];
    const stretch = d[i + 9];
    if (d[i + 1] < 0 || size <= 0 || stretch <= 0) return;
    const block = layout(d[i + 1], size, 0);
    ctx.save();
    ctx.translate(d[i + 6], d[i + 7]);
    if (d[i + 10]) ctx.rotate(-d[i + 10] * Math.PI / 180);
    ctx.translate(-block.width * stretch * d[i + 11], -block.height * (1 - d[i + 12]));
    ctx.scale(stretch, 1);
    ctx.fillStyle = rgba(d, i);
    drawLines(block, size, lineAlign(d[i + 11]), 0, 0);
    ctx.restore();
  }

  // The fill keeps the left part of the picture, unstretched.
  function drawUiImage(d, i, scale) {
    const w = d[i + 8];
    const h = d[i + 9];
    const fill = Math.min(d[i + 10], 1);
    if (fill <= 0 || w <= 0 || h <= 0) return;
    if (d[i + 1] < 0) {
      ctx.fillStyle = rgba(d, i);
      ctx.fillRect(d[i + 6], d[i + 7], w * fill, h);
      return;
    }
    const p = picture(strings[d[i + 1]], d[i + 2], d[i + 3], d[i + 4], Math.max(w, h) * scale);
    ctx.globalAlpha = d[i + 5];
    ctx.drawImage(p, 0, 0, Math.max(1, p.width * fill), p.height, d[i + 6], d[i + 7], w * fill, h);
    ctx.globalAlpha = 1;
  }

  // Lines wrap at the rect's width, as a label's text does.
  function drawUiText(d, i) {
    const size = d[i + 10];
    if (d[i + 1] < 0 || size <= 0) return;
    const w = d[i + 8];
    const h = d[i + 9];
    const block = layout(d[i + 1], size, w + 1);
    ctx.fillStyle = rgba(d, i);
    drawLines(block, size, lineAlign(d[i + 11]),
      d[i + 6] + (w - block.width) * d[i + 11], d[i + 7] + (h - block.height) * (1 - d[i + 12]));
  }

  const drawers = [drawSprite, drawWorldText, drawUiImage, drawUiText];

  function drawFrame(records) {
    const { dpr, box } = view;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    const scale = dpr * box.w / REFERENCE_WIDTH;
    ctx.setTransform(scale, 0, 0, dpr * box.h / REFERENCE_HEIGHT, dpr * box.x, dpr * box.y);
    ctx.fillStyle = BACKGROUND;
    ctx.fillRect(0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT);
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT);
    ctx.clip();
    for (let i = 0; i < records.length; i += 16) drawers[records[i]](records, i, scale);
    ctx.restore();
  }

  // ---- sound -------------------------------------------------------------

  // Channels as the desktop's mixer has them; a voice's end is judged by the
  // clock, so a clip counts as over even while the browser holds sound back.
  const audio = {
    context: null,
    clips: [],
    channels: [],
    ensureContext() {
      if (this.context) return this.context;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (Context) this.context = new Context();
      return this.context;
    },
    addClip(id, samples, rate) { this.clips[id] = { samples, rate, buffer: null }; },
    buffer(id) {
      const clip = this.clips[id];
      if (!clip.buffer) {
        clip.buffer = this.context.createBuffer(1, Math.max(1, clip.samples.length), clip.rate);
        clip.buffer.copyToChannel(clip.samples, 0);
      }
      return clip.buffer;
    },
    ensureChannels(count) {
      const context = this.ensureContext();
      while (this.channels.length < count) {
        const gain = context ? context.createGain() : null;
        if (gain) gain.connect(context.destination);
        this.channels.push({ gain, source: null, clip: -1, loop: false, state: 'idle', startedAt: 0, offset: 0, volume: 1 });
      }
    },
    start(c, clip, loop, offset) {
      c.clip = clip;
      c.loop = loop;
      c.offset = offset;
      c.startedAt = performance.now() / 1000 - offset;
      c.state = 'playing';
      if (!this.context) return;
      const source = this.context.createBufferSource();
      source.buffer = this.buffer(clip);
      source.loop = loop;
      source.connect(c.gain);
      source.start(0, offset);
      c.source = source;
    },
    stopSource(c) {
      if (!c.source) return;
      try { c.source.stop(); } catch (e) { /* never started */ }
      c.source.disconnect();
      c.source = null;
    },
    length(c) { return this.clips[c.clip].samples.length / this.clips[c.clip].rate; },
    play(channel, clip, loop) {
      const c = this.channels[channel];
      this.stopSource(c);
      this.start(c, clip, loop, 0);
    },
    halt(channel) {
      const c = this.channels[channel];
      this.stopSource(c);
      c.state = 'idle';
    },
    pause(channel) {
      const c = this.channels[channel];
      if (!this.isSounding(channel)) return;
      let at = performance.now() / 1000 - c.startedAt;
      if (c.loop) at %= Math.max(this.length(c), 1e-6);
      this.stopSource(c);
      c.state = 'paused';
      c.offset = at;
    },
    resume(channel) {
      const c = this.channels[channel];
      if (c.state === 'paused') this.start(c, c.clip, c.loop, c.offset);
    },
    isSounding(channel) {
      const c = this.channels[channel];
      if (c.state !== 'playing') return false;
      if (c.loop || performance.now() / 1000 - c.startedAt < this.length(c)) return true;
      c.state = 'idle';
      return false;
    },
    setVolume(channel, volume) {
      const c = this.channels[channel];
      c.volume = volume;
      if (c.gain) c.gain.gain.value = volume;
    },
    // Browsers start sound only from a gesture: a touchend or pointerup counts.
    unlock() { if (this.context && this.context.state === 'suspended' && !document.hidden) this.context.resume(); },
    hold(hidden) {
      if (!this.context) return;
      if (hidden) this.context.suspend(); else this.context.resume();
    },
  };

  // ---- preferences in localStorage ----------------------------------------

  // The store's file lives in memory; the page copies it in before the game
  // starts and out, whole, after any frame that saved it.
  let savedStamp = null;

  function restorePrefs() {
    Module.FS.mkdir(PREFS_FOLDER);
    const stored = localStorage.getItem(PREFS_KEY);
    if (stored !== null) Module.FS.writeFile(PREFS_FILE, stored);
    savedStamp = stamp();
  }

  function stamp() {
    try {
      const s = Module.FS.stat(PREFS_FILE);
      return s.ino + ':' + s.mtime.getTime() + ':' + s.size;
    } catch (e) {
      return null;
    }
  }

  // A stored value the game could not read was moved aside: keep it under
  // its own key; the game goes on with defaults.
  function keepUnreadable() {
    for (const name of Module.FS.readdir(PREFS_FOLDER)) {
      if (!name.includes('.corrupt-')) continue;
      const path = PREFS_FOLDER + '/' + name;
      localStorage.setItem(UNREADABLE_PREFS_KEY, Module.FS.readFile(path, { encoding: 'utf8' }));
      Module.FS.unlink(path);
      if (stamp() === null) localStorage.removeItem(PREFS_KEY);
      console.warn('skyquill: the stored preferences could not be read; kept under ' + UNREADABLE_PREFS_KEY);
    }
  }

  function syncPrefs() {
    keepUnreadable();
    const now = stamp();
    if (now === savedStamp) return;
    savedStamp = now;
    if (now !== null) localStorage.setItem(PREFS_KEY, Module.FS.readFile(PREFS_FILE, { encoding: 'utf8' }));
  }

  // ---- input -------------------------------------------------------------

  const DOWN = 0, MOVE = 1, UP = 2, CANCEL = 3;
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
    root.requestFullscreen({ navigationUI: 'hide' })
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
    window.addEventListener('pagehide', () => { if (started) Module._skyquill_save(); });
  }

  // ---- what the module calls -----------------------------------------------

  let lastFrameDone = null;
  const page = {
    audio,
    draw(records, fresh) {
      if (fresh.length) {
        const parts = decoder.decode(fresh).split('\0');
        parts.pop();
        for (const part of parts) strings.push(part);
      }
      const began = performance.now();
      drawFrame(records);
      stats.drawMs += performance.now() - began;
      if (stats.firstFrameMs === null) stats.firstFrameMs = performance.now();
    },
    frameDone() {
      syncPrefs();
      const now = performance.now();
      if (lastFrameDone !== null) {
        frameTimes.push(now - lastFrameDone);
        if (frameTimes.length > FRAME_TIMES_KEPT) frameTimes.shift();
      }
      lastFrameDone = now;
      stats.frames++;
    },
    stopped() { stats.stopped = true; },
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

  const pageReady = Promise.all([loadSprites(), document.fonts.load('32px "DejaVu Sans"')]);

  window.Module = {
    arguments: args,
    skyquillPage: page,
    print(line) {
      if (line.startsWith('{')) traceLines.push(line); else console.log(line);
    },
    printErr(line) {
      errors.push(line);
      console.warn(line);
    },
    preRun: [() => {
      restorePrefs();
      Module.addRunDependency('page');
      pageReady.catch((e) => errors.push('page: ' + e)).then(() => Module.removeRunDependency('page'));
    }],
    postRun: [() => {
      started = true;
      fit();
      if (errors.some((line) => line.startsWith('skyquill:'))) fail(errors.join('\n'));
    }],
    onAbort(what) { fail('The game stopped: ' + what); },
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
    locate: (call, argument) => reply(Module.ccall('skyquill_locate', 'string', ['string', 'number'],
      [call, argument === undefined ? -1 : argument])),
    // The trace as JSON Lines, and parsed.
    trace: () => traceLines.join('\n') + (traceLines.length ? '\n' : ''),
    events: () => traceLines.map((line) => JSON.parse(line)),
    errors: () => errors.slice(),
    shares: () => shares.slice(),
    stats: () => ({ ...stats, frameTimes: frameTimes.slice() }),
    // The sound context's state and which channels sound now.
    audio: () => ({
      state: audio.context ? audio.context.state : 'none',
      sounding: audio.channels.map((c, n) => (audio.isSounding(n) ? n : -1)).filter((n) => n >= 0),
    }),
  };
})();
