// The game's canvas: it fills the page, the game's 16:9 view centred in the
// page's safe area, scenery (and full-screen dims) across the whole page and
// everything else cut at the view's edges; it draws a frame's records (see DrawBatch.h) with Canvas 2D: sprites
// from the site's bundle of SVGs, text in the game's font. Its backing store
// has at most two pixels a CSS pixel and a budget of pixels, fewer while
// frames come late (Skyquill.Resolution): a phone's browser spends most of a
// frame filling the canvas's pixels.
'use strict';

self.Skyquill = self.Skyquill || {};

// The share of the canvas's full resolution to draw at, from the frames'
// intervals: a step down as soon as many frames of a window came late (two
// when most did), a step up after some windows with none late; a step up
// that proves too slow waits twice as long before it is tried again, so the
// picture does not keep changing.
Skyquill.Resolution = function () {
  const SCALES = [1, 0.85, 0.7, 0.6, 0.5, 0.42, 0.35, 0.3];
  const LEAST = SCALES.length - 1;
  const WINDOW_FRAMES = 40;
  // Longer than a 60 Hz display's frame, with a little slack.
  const LATE_MS = 18;
  const TOO_MANY_LATE = WINDOW_FRAMES / 4;
  // A gap this long is the page away (hidden, upright), not a slow frame.
  const AWAY_MS = 250;
  // Windows of frames on time before a step up: about 5 s at first, at most about 4 min.
  const FIRST_PATIENCE = 8;
  const LONGEST_PATIENCE = 384;
  // patience[n]: the windows on time at the step below before step n is tried.
  const patience = SCALES.map(() => FIRST_PATIENCE);
  let step = 0;
  let counted = 0;
  let late = 0;
  let calmWindows = 0;
  let justRose = false;
  let last = null;

  function endWindow() {
    if (late > TOO_MANY_LATE && step < LEAST) {
      // A step just tried goes back to the one it came from.
      if (justRose) patience[step] = Math.min(patience[step] * 2, LONGEST_PATIENCE);
      const mostLate = late > (counted * 3) / 4;
      step = Math.min(step + (mostLate && !justRose ? 2 : 1), LEAST);
      calmWindows = 0;
      justRose = false;
    } else if (late === 0 && step > 0) {
      calmWindows++;
      justRose = calmWindows >= patience[step - 1];
      if (justRose) {
        step--;
        calmWindows = 0;
      }
    } else {
      calmWindows = 0;
      justRose = false;
    }
    counted = 0;
    late = 0;
  }

  return {
    scale: () => SCALES[step],
    // Once a frame, with the time it began; true when the scale changed.
    frame(now) {
      const interval = last === null ? 0 : now - last;
      last = now;
      if (interval <= 0 || interval > AWAY_MS) return false;
      counted++;
      if (interval > LATE_MS) late++;
      if (counted < WINDOW_FRAMES && late <= TOO_MANY_LATE) return false;
      const before = step;
      endWindow();
      return step !== before;
    },
  };
};

Skyquill.Canvas = function (canvas) {
  const REFERENCE_WIDTH = 1920;
  const REFERENCE_HEIGHT = 1080;
  const BACKGROUND = 'rgb(41, 61, 92)';
  // The game's font (Comfortaa Bold): ascent and line spacing in ems, as the
  // desktop's text draws.
  const FONT_ASCENT = 0.881;
  const LINE_SKIP = 1.115;
  // A sprite's bitmaps in as many colours (a fading tint makes many).
  const TINTS_KEPT = 64;
  const LARGEST_RASTER = 2048;
  const LAYOUT_CACHE_LIMIT = 2000;
  // The backing store's most pixels a CSS pixel, and in all (a 1080p
  // screen's); the fewest a CSS pixel however slow the frames.
  const MOST_RATIO = 2;
  const PIXEL_BUDGET = 1920 * 1080;
  const LEAST_RATIO = 0.5;

  // Opaque: the compositor need not blend the canvas with the page.
  const ctx = canvas.getContext('2d', { alpha: false });
  const stats = { firstFrameMs: null, drawMs: 0, ratio: 1, resolutionChanges: 0 };
  const resolution = Skyquill.Resolution();

  // dpr: the backing store's pixels a CSS pixel; insets: the page's safe
  // area's, in CSS pixels; whole: the page in reference pixels, y down.
  const view = {
    width: 1,
    height: 1,
    dpr: 1,
    insets: { left: 0, top: 0, right: 0, bottom: 0 },
    box: { x: 0, y: 0, w: 1, h: 1 },
    whole: { left: 0, top: 0, right: REFERENCE_WIDTH, bottom: REFERENCE_HEIGHT },
  };

  // The safe-area insets (a landscape phone's notch and home bar) as CSS
  // gives them to this element's padding.
  const insetProbe = document.createElement('div');
  insetProbe.id = 'safe-area';
  insetProbe.style.cssText =
    'position: fixed; visibility: hidden; pointer-events: none; padding: env(safe-area-inset-top, 0px) ' +
    'env(safe-area-inset-right, 0px) env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px)';
  document.body.appendChild(insetProbe);

  function readInsets() {
    const style = getComputedStyle(insetProbe);
    const px = (value) => Math.max(0, Math.round(parseFloat(value) || 0));
    view.insets = {
      left: px(style.paddingLeft),
      top: px(style.paddingTop),
      right: px(style.paddingRight),
      bottom: px(style.paddingBottom),
    };
  }

  // As the engine's Letterbox: the largest 16:9 box centred in the page's safe area.
  function letterbox(width, height, insets) {
    const safeWidth = Math.max(width - insets.left - insets.right, 1);
    const safeHeight = Math.max(height - insets.top - insets.bottom, 1);
    const scale = Math.min(safeWidth / REFERENCE_WIDTH, safeHeight / REFERENCE_HEIGHT);
    const w = Math.max(1, Math.round(REFERENCE_WIDTH * scale));
    const h = Math.max(1, Math.round(REFERENCE_HEIGHT * scale));
    return { x: insets.left + Math.trunc((safeWidth - w) / 2), y: insets.top + Math.trunc((safeHeight - h) / 2), w, h };
  }

  function wholePage(box) {
    const across = REFERENCE_WIDTH / box.w;
    const down = REFERENCE_HEIGHT / box.h;
    return {
      left: -box.x * across,
      top: -box.y * down,
      right: (view.width - box.x) * across,
      bottom: (view.height - box.y) * down,
    };
  }

  function backingRatio() {
    const budget = Math.sqrt(PIXEL_BUDGET / (view.width * view.height));
    const full = Math.min(window.devicePixelRatio || 1, MOST_RATIO, budget);
    return Math.max(Math.min(full, LEAST_RATIO), full * resolution.scale());
  }

  function sizeBackingStore() {
    view.dpr = backingRatio();
    stats.ratio = view.dpr;
    canvas.width = Math.max(1, Math.round(view.width * view.dpr));
    canvas.height = Math.max(1, Math.round(view.height * view.dpr));
  }

  function fit() {
    view.width = Math.max(1, Math.round(window.innerWidth));
    view.height = Math.max(1, Math.round(window.innerHeight));
    canvas.style.width = view.width + 'px';
    canvas.style.height = view.height + 'px';
    sizeBackingStore();
    readInsets();
    view.box = letterbox(view.width, view.height, view.insets);
    view.whole = wholePage(view.box);
    return view;
  }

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

  const SPRITES_DECODED_AT_ONCE = 4;
  // A message is the next task at once, where a timer would wait.
  const turns = new MessageChannel();
  const waiting = [];
  turns.port1.onmessage = () => waiting.shift()();
  const yieldToPage = () =>
    new Promise((next) => {
      waiting.push(next);
      turns.port2.postMessage(null);
    });

  function decodeSprite([name, svg]) {
    const image = new Image();
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
    images.set(name, image);
    return image.decode().catch(() => images.delete(name));
  }

  // Every sprite's SVG comes in one bundle (make-site.mjs), by its name. A
  // few are read at a time, the page's other work in between, so no single
  // task holds the page while over a hundred SVGs are parsed.
  function loadSprites() {
    return Skyquill.site
      .load('sprites.json')
      .then((r) => r.json())
      .then((bundle) => {
        const sprites = Object.entries(bundle);
        let decoded = Promise.resolve();
        for (let first = 0; first < sprites.length; first += SPRITES_DECODED_AT_ONCE) {
          const batch = sprites.slice(first, first + SPRITES_DECODED_AT_ONCE);
          decoded = decoded.then(yieldToPage).then(() => Promise.all(batch.map(decodeSprite)));
        }
        return decoded;
      });
  }

  const channel = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
  const isWhite = (r, g, b) => r >= 0.999 && g >= 0.999 && b >= 0.999;

  // Drawing an SVG into a bitmap is the costly part of a sprite's first
  // frames: past this many milliseconds of it in one frame, a sprite shows
  // at a small size, or at the size it had, and grows in a later frame.
  const RASTER_MS_A_FRAME = 6;
  const FIRST_BUCKET = 16;
  const STANDIN_BUCKET = 64;
  const rasterTime = { frame: null, spent: 0 };

  // Within the module's frame the document's timeline stands still.
  function rasterBudgetLeft() {
    const frame = document.timeline ? document.timeline.currentTime : null;
    if (frame === null || frame !== rasterTime.frame) {
      rasterTime.frame = frame;
      rasterTime.spent = 0;
    }
    return rasterTime.spent < RASTER_MS_A_FRAME;
  }

  function drawRaster(image, r, g, b, bucket) {
    const began = performance.now();
    const longest = Math.max(image.naturalWidth, image.naturalHeight, 1);
    const picture = document.createElement('canvas');
    picture.width = Math.max(1, Math.round((bucket * image.naturalWidth) / longest));
    picture.height = Math.max(1, Math.round((bucket * image.naturalHeight) / longest));
    const g2 = picture.getContext('2d');
    g2.drawImage(image, 0, 0, picture.width, picture.height);
    if (!isWhite(r, g, b)) {
      g2.globalCompositeOperation = 'multiply';
      g2.fillStyle = `rgb(${channel(r)}, ${channel(g)}, ${channel(b)})`;
      g2.fillRect(0, 0, picture.width, picture.height);
      g2.globalCompositeOperation = 'destination-in';
      g2.drawImage(image, 0, 0, picture.width, picture.height);
    }
    rasterTime.spent += performance.now() - began;
    return picture;
  }

  // The picture drawn once into a bitmap at the largest size it has shown
  // (the next power of two, so it stays sharp), multiplied by the colour:
  // the browser then copies pixels each frame instead of drawing the SVG
  // again, and a sprite that shrinks, grows back or meets a lower
  // resolution is not drawn again.
  function raster(name, image, r, g, b, pixels) {
    // By name, then by colour as one number: a frame builds no strings here.
    let tints = rasters.get(name);
    if (!tints) {
      tints = new Map();
      rasters.set(name, tints);
    }
    const tint = (channel(r) << 16) | (channel(g) << 8) | channel(b);
    const kept = tints.get(tint);
    if (kept && (kept.bucket >= pixels || kept.bucket >= LARGEST_RASTER)) return kept.picture;
    const inBudget = rasterBudgetLeft();
    if (kept && !inBudget) return kept.picture;
    let bucket = kept ? kept.bucket : FIRST_BUCKET;
    const largest = inBudget ? LARGEST_RASTER : STANDIN_BUCKET;
    while (bucket < pixels && bucket < largest) bucket *= 2;
    if (!kept && tints.size > TINTS_KEPT) tints.clear();
    const picture = drawRaster(image, r, g, b, bucket);
    tints.set(tint, { picture, bucket });
    return picture;
  }

  function picture(name, r, g, b, pixels) {
    const image = images.get(name);
    if (!image || !image.complete || !image.naturalWidth) return placeholder;
    return raster(name, image, r, g, b, pixels);
  }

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
    if (layouts.size > LAYOUT_CACHE_LIMIT) layouts.clear();
    ctx.font = `${size}px Skyquill`;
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
    ctx.font = `${size}px Skyquill`;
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
    if (d[i + 10]) ctx.rotate((-d[i + 10] * Math.PI) / 180);
    ctx.scale(d[i + 11] ? -1 : 1, d[i + 12] ? -1 : 1);
    if (d[i + 1] < 0) {
      ctx.fillStyle = rgba(d, i);
      ctx.fillRect(-w / 2, -h / 2, w, h);
    } else {
      ctx.globalAlpha = d[i + 5];
      ctx.drawImage(
        picture(strings[d[i + 1]], d[i + 2], d[i + 3], d[i + 4], Math.max(w, h) * scale),
        -w / 2,
        -h / 2,
        w,
        h,
      );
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
    if (d[i + 10]) ctx.rotate((-d[i + 10] * Math.PI) / 180);
    ctx.translate(-block.width * stretch * d[i + 11], -block.height * (1 - d[i + 12]));
    ctx.scale(stretch, 1);
    ctx.fillStyle = rgba(d, i);
    drawLines(block, size, lineAlign(d[i + 11]), 0, 0);
    ctx.restore();
  }

  // The fill keeps the left part of the picture, unstretched. A full-screen
  // image stretches to the page's edges.
  function drawUiImage(d, i, scale) {
    let left = d[i + 6];
    let top = d[i + 7];
    let w = d[i + 8];
    let h = d[i + 9];
    const fill = Math.min(d[i + 10], 1);
    if (fill <= 0 || w <= 0 || h <= 0) return;
    if (d[i + 13]) {
      const { whole } = view;
      w = Math.max(left + w, whole.right) - Math.min(left, whole.left);
      h = Math.max(top + h, whole.bottom) - Math.min(top, whole.top);
      left = Math.min(left, whole.left);
      top = Math.min(top, whole.top);
    }
    if (d[i + 1] < 0) {
      ctx.fillStyle = rgba(d, i);
      ctx.fillRect(left, top, w * fill, h);
      return;
    }
    const p = picture(strings[d[i + 1]], d[i + 2], d[i + 3], d[i + 4], Math.max(w, h) * scale);
    ctx.globalAlpha = d[i + 5];
    ctx.drawImage(p, 0, 0, Math.max(1, p.width * fill), p.height, left, top, w * fill, h);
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
    drawLines(
      block,
      size,
      lineAlign(d[i + 11]),
      d[i + 6] + (w - block.width) * d[i + 11],
      d[i + 7] + (h - block.height) * (1 - d[i + 12]),
    );
  }

  const drawers = [drawSprite, drawWorldText, drawUiImage, drawUiText];

  function drawFrame(records) {
    const { dpr, box } = view;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = BACKGROUND;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    const scale = (dpr * box.w) / REFERENCE_WIDTH;
    ctx.setTransform(scale, 0, 0, (dpr * box.h) / REFERENCE_HEIGHT, dpr * box.x, dpr * box.y);
    // Items cut at the view come in runs: one clip a run, not one an item.
    let cut = false;
    for (let i = 0; i < records.length; i += 16) {
      const inView = records[i + 13] === 0;
      if (inView !== cut) {
        cut = inView;
        if (cut) {
          ctx.save();
          ctx.beginPath();
          ctx.rect(0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT);
          ctx.clip();
        } else {
          ctx.restore();
        }
      }
      drawers[records[i]](records, i, scale);
    }
    if (cut) ctx.restore();
  }

  // Learns the strings first seen this frame, then draws the records.
  function draw(records, fresh) {
    if (fresh.length) {
      const parts = decoder.decode(fresh).split('\0');
      parts.pop();
      for (const part of parts) strings.push(part);
    }
    const began = performance.now();
    // Resized just before drawing, so no frame shows the cleared store.
    if (resolution.frame(began)) {
      sizeBackingStore();
      stats.resolutionChanges++;
    }
    drawFrame(records);
    stats.drawMs += performance.now() - began;
    if (stats.firstFrameMs === null) stats.firstFrameMs = performance.now();
  }

  return { fit, draw, loadSprites, view, stats };
};
