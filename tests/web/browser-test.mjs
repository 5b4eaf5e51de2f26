// The built page in headless Chromium and Firefox ESR on a phone-sized,
// touch screen:
//   node tests/web/browser-test.mjs SITE_FOLDER NODE_MODULES_FOLDER
// Each case runs in each engine (WEB_TEST_ENGINES, comma-separated, picks
// some) with a fresh browser profile (storage, service worker). A case that
// needs what one engine lacks says so and is skipped there, with the
// reason. The last line is "N passed, N failed, N skipped"; the exit code
// is 1 when any failed.
import { execFileSync, spawn } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const [site, modules] = process.argv.slice(2).map((p) => resolve(p));
const puppeteer = createRequire(modules + '/')('puppeteer-core');

const PHONE = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const PORTRAIT = { ...PHONE, width: 390, height: 844 };
// The other screen shapes the game fills: a 16:9 screen and a 4:3 tablet, both touch.
const SIXTEEN_BY_NINE = { ...PHONE, width: 960, height: 540 };
const TABLET = { ...PHONE, width: 800, height: 600, deviceScaleFactor: 1 };
const DESKTOP = { width: 1280, height: 800, isMobile: false, hasTouch: false, deviceScaleFactor: 1 };
const LOAD_TIMEOUT = 30000;
// A page of the site without the game, that every engine shows (rather than downloads).
const WITHOUT_THE_GAME = '/icon.svg';
const LEVEL_TIMEOUT = 240000;

// The desktop build, for the runs the page's replays are compared with.
const REPOSITORY = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const NATIVE_GAME = process.env.SKYQUILL_NATIVE || join(REPOSITORY, 'build/debug/app/skyquill');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
    probe.on('error', fail);
  });
}

async function startServer(port) {
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site], {
    stdio: 'ignore',
  });
  for (let i = 0; i < 100; i++) {
    try {
      await fetch(`http://127.0.0.1:${port}/index.html`);
      return server;
    } catch {
      await sleep(100);
    }
  }
  server.kill();
  throw new Error('the file server did not start');
}

function stopServer(server) {
  return new Promise((done) => {
    server.once('exit', done);
    server.kill();
  });
}

// ---- a page of the game --------------------------------------------------

// Firefox reports its failed fetch of a favicon the site does not have,
// asked for by a page without the game, as that page's error.
const isPageError = (message) => !/favicon\.ico/.test(message);

function noteErrors(page) {
  page.errors = [];
  page.on('pageerror', (error) => {
    if (isPageError(error.message)) page.errors.push(error.message);
  });
}

async function openGame(context, origin, query = '', viewport = PHONE) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  noteErrors(page);
  await page.goto(origin + '/' + query);
  await waitReady(page);
  return page;
}

async function waitReady(page) {
  await page.waitForFunction(() => window.skyquill && window.skyquill.ready(), { timeout: LOAD_TIMEOUT });
}

const get = (page, field) => page.evaluate((f) => window.skyquill.get(f), field);
const events = (page) => page.evaluate(() => window.skyquill.events());

async function waitFor(page, test, timeout = LOAD_TIMEOUT, what = 'the condition') {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (await test()) return;
    await sleep(100);
  }
  const errors = await page.evaluate(() => window.skyquill.errors());
  throw new Error(`timed out waiting for ${what}; page errors: ${JSON.stringify(errors.concat(page.errors))}`);
}

async function waitForEvent(page, match, what, timeout = LOAD_TIMEOUT) {
  await waitFor(page, async () => (await events(page)).some(match), timeout, what);
  return (await events(page)).find(match);
}

// The page's 16:9 box: the largest centred in the page's safe area, whose
// insets the page reads from its probe element's padding.
async function viewBox(page) {
  return page.evaluate(() => {
    const style = getComputedStyle(document.getElementById('safe-area'));
    const inset = (value) => Math.max(0, Math.round(parseFloat(value) || 0));
    const [left, top] = [inset(style.paddingLeft), inset(style.paddingTop)];
    const safeWidth = Math.max(innerWidth - left - inset(style.paddingRight), 1);
    const safeHeight = Math.max(innerHeight - top - inset(style.paddingBottom), 1);
    const scale = Math.min(safeWidth / 1920, safeHeight / 1080);
    const w = Math.round(1920 * scale);
    const h = Math.round(1080 * scale);
    return { x: left + Math.trunc((safeWidth - w) / 2), y: top + Math.trunc((safeHeight - h) / 2), w, h };
  });
}

// Reference pixels (origin bottom-left) to page pixels through the page's box.
async function toPage(page, { x, y }) {
  const box = await viewBox(page);
  return { x: box.x + (x / 1920) * box.w, y: box.y + (1 - y / 1080) * box.h };
}

function toReference(box, { x, y }) {
  return { x: ((x - box.x) / box.w) * 1920, y: (1 - (y - box.y) / box.h) * 1080 };
}

// A finger down and up again a few frames later, through the engine's own
// touch input (DevTools in Chromium, WebDriver BiDi in Firefox).
async function tap(page, point) {
  const finger = await page.touchscreen.touchStart(point.x, point.y);
  await sleep(80);
  await finger.end();
  await sleep(80);
}

async function tapControl(page, call, argument) {
  const where = await page.evaluate((c, a) => window.skyquill.locate(c, a), call, argument);
  if (!where) throw new Error(`no visible control bound to ${call}`);
  await tap(page, where);
}

// The texts the screen's labels show now.
async function labelTexts(page) {
  return page.evaluate(() => {
    const texts = [];
    for (let i = 0; ; i++) {
      try {
        texts.push(window.skyquill.get(`Text#${i}.text`));
      } catch {
        return texts;
      }
    }
  });
}

// The canvas's colour at a page pixel.
async function pixel(page, point) {
  return page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('game');
    const ratio = canvas.width / innerWidth;
    return Array.from(canvas.getContext('2d').getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data);
  }, point);
}

// Whether this engine lets a page's sound start here at all: without a
// sound device some never leave "suspended".
async function soundCanRun(page) {
  return page.evaluate(async () => {
    const context = new AudioContext();
    await Promise.race([context.resume(), new Promise((done) => setTimeout(done, 2000))]);
    const running = context.state === 'running';
    await context.close();
    return running;
  });
}

async function playLevelToTheEnd(page) {
  await waitFor(
    page,
    async () =>
      (await get(page, 'SceneController.successPage.activeInHierarchy')) === true ||
      (await get(page, 'SceneController.gameOverPage.activeInHierarchy')) === true,
    LEVEL_TIMEOUT,
    'the level to end',
  );
}

// The menu's free coins: the advertisement watched to the end, its reward board shown.
async function watchAdToTheReward(page) {
  await tapControl(page, 'MenuController.OnAdsPlayClick');
  await sleep(200);
  await tapControl(page, 'AdsController.DisplayRewardedVideoAd');
  await waitFor(
    page,
    async () => (await page.evaluate(() => window.skyquill.locate('MenuController.OnAdsCollectBoardClicked'))) !== null,
    LOAD_TIMEOUT,
    'the reward board after the card',
  );
}

// A finger's swipe up the flying half as pointer events the page builds
// itself, so each move's time stamp is exactly what the case says: MOVES
// moves STEP_MS apart after the finger comes down, then the finger lifts.
// `delivery`: 'moves' (an event a move), 'moves, no merged list' (as in a
// browser without getCoalescedEvents) or 'merged' (one event carrying all
// six, dispatched in a frame held back by a busy main thread).
async function swipe(page, delivery) {
  const start = await toPage(page, { x: 400, y: 400 });
  await page.evaluate(
    ({ x, y, delivery }) =>
      new Promise((done) => {
        const MOVES = 6;
        const STEP_MS = 20;
        const RISE = 12;
        const HELD_MS = 50;
        const canvas = document.getElementById('game');
        const pointer = (type, n, timeStamp) => {
          const event = new PointerEvent(type, {
            pointerId: 5,
            pointerType: 'touch',
            isPrimary: true,
            bubbles: true,
            cancelable: true,
            clientX: x,
            clientY: y - n * RISE,
          });
          Object.defineProperty(event, 'timeStamp', { value: timeStamp });
          if (delivery === 'moves, no merged list')
            Object.defineProperty(event, 'getCoalescedEvents', { value: undefined });
          return event;
        };
        const down = performance.now();
        const at = (n) => down + n * STEP_MS;
        const lift = () => canvas.dispatchEvent(pointer('pointerup', MOVES, at(MOVES + 1)));
        canvas.dispatchEvent(pointer('pointerdown', 0, down));
        if (delivery === 'merged') {
          requestAnimationFrame(() => {
            const entries = [];
            for (let n = 1; n <= MOVES; n++) entries.push(pointer('pointermove', n, at(n)));
            const merged = pointer('pointermove', MOVES, at(MOVES));
            Object.defineProperty(merged, 'getCoalescedEvents', { value: () => entries });
            while (performance.now() < down + HELD_MS) {
              // the frame is held back
            }
            canvas.dispatchEvent(merged);
            lift();
            setTimeout(done, (MOVES + 2) * STEP_MS);
          });
          return;
        }
        let n = 0;
        const next = () => {
          n++;
          if (n > MOVES) {
            lift();
            done();
            return;
          }
          canvas.dispatchEvent(pointer('pointermove', n, performance.now()));
          setTimeout(next, STEP_MS);
        };
        setTimeout(next, STEP_MS);
      }),
    { ...start, delivery },
  );
}

// ---- shared runs -------------------------------------------------------------

// A run of the desktop build, headless, on preferences in a folder of its
// own, recorded: how it ended and its link's text. `assets` (a folder) when
// it plays from other assets than the site's.
function recordNatively(flags, assets = null) {
  const folder = mkdtempSync(join(tmpdir(), 'skyquill-replay-'));
  try {
    const file = join(folder, 'run.replay');
    const where = assets ? ['--assets', assets] : [];
    const out = execFileSync(
      NATIVE_GAME,
      ['--headless', ...flags, ...where, '--prefs', join(folder, 'prefs.json'), '--record', file],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] },
    );
    const outcome = out.split('\n').find((line) => line.startsWith('recorded: '));
    check(outcome, `the desktop run printed no outcome: ${out}`);
    return { outcome: outcome.slice('recorded: '.length), text: readFileSync(file).toString('base64url') };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The same run from assets that differ by one byte at the end of a file.
function recordWithOtherAssets(flags) {
  const folder = mkdtempSync(join(tmpdir(), 'skyquill-assets-'));
  try {
    cpSync(join(REPOSITORY, 'assets'), folder, { recursive: true });
    appendFileSync(join(folder, 'settings.json'), '\n');
    return recordNatively(flags, folder);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// A link's run replayed by the desktop build: how it ended and its trace's events.
function replayNatively(link) {
  const folder = mkdtempSync(join(tmpdir(), 'skyquill-replay-'));
  try {
    const file = join(folder, 'link.txt');
    const trace = join(folder, 'trace.jsonl');
    writeFileSync(file, new URL(link).searchParams.get('replay'));
    const out = execFileSync(NATIVE_GAME, ['--headless', '--replay', file, '--trace', trace], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    const outcome = out.split('\n').find((line) => line.startsWith('replay: '));
    check(outcome, `the desktop replay printed no outcome: ${out}`);
    const lines = readFileSync(trace, 'utf8').split('\n').filter(Boolean);
    return { outcome: outcome.slice('replay: '.length), events: lines.map((line) => JSON.parse(line)) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The game's events (not its sounds or frames) as "tick event" lines.
const gameEvents = (trace) => trace.filter((e) => e.event).map((e) => `${e.t} ${e.event}`);

// How the page's replay ended, as the game printed it.
async function replayOutcome(page) {
  let line;
  await waitFor(
    page,
    async () => {
      const errors = await page.evaluate(() => window.skyquill.errors());
      line = errors.find((l) => l.startsWith('replay: '));
      return line !== undefined;
    },
    LEVEL_TIMEOUT,
    'the replay to end',
  );
  return line.slice('replay: '.length);
}

const storedPrefs = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('skyquill.prefs') || '{}'));

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// A case, or part of one, this engine cannot run.
class Skip extends Error {}

// A DevTools session, which only Chromium offers.
async function devTools(page, what) {
  try {
    return await page.createCDPSession();
  } catch {
    throw new Skip(`no DevTools protocol in this engine for ${what}`);
  }
}

// Pixels along the page's four edges that show no scenery: black, or the
// canvas's plain background.
async function bareEdgePixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('game');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const near = (p, [r, g, b]) => Math.abs(p[0] - r) <= 3 && Math.abs(p[1] - g) <= 3 && Math.abs(p[2] - b) <= 3;
    const bare = [];
    const STEPS = 16;
    for (let step = 0; step <= STEPS; step++) {
      const x = Math.round(((canvas.width - 1) * step) / STEPS);
      const y = Math.round(((canvas.height - 1) * step) / STEPS);
      for (const [px, py] of [
        [x, 0],
        [x, canvas.height - 1],
        [0, y],
        [canvas.width - 1, y],
      ]) {
        const at = (py * canvas.width + px) * 4;
        const p = [data[at], data[at + 1], data[at + 2]];
        if (near(p, [0, 0, 0]) || near(p, [41, 61, 92])) bare.push({ x: px, y: py, rgb: p });
      }
    }
    return bare;
  });
}

const insideBox = (box, { x, y }) => x > box.x && x < box.x + box.w && y > box.y && y < box.y + box.h;

// The page's safe-area insets as a landscape phone's notch (left) and home
// bar (bottom) give them, on the element the page reads them from.
async function setInsets(page, { left, top, right, bottom }) {
  await page.evaluate((padding) => {
    document.getElementById('safe-area').style.padding = padding;
    window.dispatchEvent(new Event('resize'));
  }, `${top}px ${right}px ${bottom}px ${left}px`);
  await sleep(300);
}

// ---- the cases ---------------------------------------------------------------

const cases = [
  [
    'the menu draws across the whole page, with the sky and the level buttons',
    async ({ context, origin }) => {
      const page = await openGame(context, origin);
      await sleep(500);
      const margin = await pixel(page, { x: 20, y: 195 });
      check(margin[2] > 150 && margin[2] > margin[0] + 40, `no sky in the margin beside the 16:9 view: ${margin}`);
      const sky = await pixel(page, await toPage(page, { x: 960, y: 860 }));
      check(sky[2] > 150 && sky[2] > sky[0] + 40, `no blue sky at the top of the menu: ${sky}`);
      const level = await page.evaluate(() => window.skyquill.locate('MenuController.LoadScene', 1));
      check(level && level.x > 422 && level.y < 195, `Level 1 is not in the upper right: ${JSON.stringify(level)}`);
      const button = await pixel(page, level);
      check(
        Math.abs(button[2] - sky[2]) > 20 || Math.abs(button[0] - sky[0]) > 20,
        `nothing drawn at Level 1: ${button}`,
      );
      check((await labelTexts(page)).includes('Level 1'), 'no "Level 1" label');
    },
  ],

  [
    'no bars at 19.5:9 or 4:3: every edge of the page shows scenery, in the menu and in level one',
    async ({ context, origin }) => {
      const shapes = [
        ['a phone at 19.5:9', PHONE],
        ['a 4:3 tablet', TABLET],
      ];
      for (const [shape, viewport] of shapes) {
        for (const [where, query] of [
          ['the menu', ''],
          ['level one', '?scene=1&autoplay=1&seed=1'],
        ]) {
          const page = await openGame(context, origin, query, viewport);
          await sleep(1500);
          const bare = await bareEdgePixels(page);
          check(bare.length === 0, `${shape}, ${where}: no scenery at ${JSON.stringify(bare.slice(0, 4))}`);
          await page.close();
        }
      }
    },
  ],

  [
    "the 16:9 box moves inside the safe area's insets; scenery still fills the page and the controls follow the box",
    async ({ context, origin }) => {
      const page = await openGame(context, origin);
      await sleep(500);
      const level = () => page.evaluate(() => window.skyquill.locate('MenuController.LoadScene', 1));
      const before = toReference(await viewBox(page), await level());
      const insets = { left: 47, top: 0, right: 0, bottom: 21 };
      await setInsets(page, insets);
      const box = await viewBox(page);
      check(box.x >= insets.left && box.y + box.h <= PHONE.height - insets.bottom, `the box ${JSON.stringify(box)}`);
      check(box.h < PHONE.height, `the box did not shrink for the home bar: ${JSON.stringify(box)}`);
      const where = await level();
      check(insideBox(box, where), `Level 1 at ${JSON.stringify(where)}, outside the box ${JSON.stringify(box)}`);
      const after = toReference(box, where);
      check(
        Math.abs(after.x - before.x) < 1 && Math.abs(after.y - before.y) < 1,
        `Level 1 moved in the reference screen: ${JSON.stringify(before)} then ${JSON.stringify(after)}`,
      );
      await sleep(200);
      const notch = await pixel(page, { x: 10, y: 100 });
      check(notch[2] > 150 && notch[2] > notch[0] + 40, `no sky beside the notch: ${notch}`);
      const bare = await bareEdgePixels(page);
      check(bare.length === 0, `no scenery at ${JSON.stringify(bare.slice(0, 4))}`);
      await tap(page, where);
      await waitForEvent(page, (e) => e.scene === 1, 'level one from the button in the moved box');
    },
  ],

  [
    'at 16:9, 19.5:9 and 4:3 the controls keep their reference places and the same reference touches fly alike',
    async ({ context, origin }) => {
      const shapes = [
        ['16:9', SIXTEEN_BY_NINE],
        ['19.5:9', PHONE],
        ['4:3', TABLET],
      ];
      const seen = [];
      for (const [shape, viewport] of shapes) {
        const page = await openGame(context, origin, '?scene=1&seed=2', viewport);
        await waitForEvent(page, (e) => e.event === 'OnCountDownFinished', 'the countdown to finish');
        const box = await viewBox(page);
        const pause = await page.evaluate(() => window.skyquill.locate('PauseSystem.PauseGame'));
        check(pause && insideBox(box, pause), `${shape}: the pause button at ${JSON.stringify(pause)}`);
        const before = (await events(page)).length;
        await swipe(page, 'merged');
        await sleep(500);
        const flaps = (await events(page)).slice(before).filter((e) => e.sound === 'PlayerTap').length;
        const centre = toReference(box, pause);
        seen.push({ shape, flaps, centre, width: (pause.width / box.w) * 1920 });
        // The first shape's reference place of the button, through this page's box.
        await tap(page, await toPage(page, seen[0].centre));
        await waitFor(page, async () => (await get(page, 'PauseSystem.isGamePaused')) === true, LOAD_TIMEOUT, shape);
        await page.close();
      }
      const [first] = seen;
      check(first.flaps >= 2, `the swipe flapped ${first.flaps} times`);
      for (const { shape, flaps, centre, width } of seen) {
        check(flaps === first.flaps, `flaps by shape: ${JSON.stringify(seen)}`);
        check(
          Math.abs(centre.x - first.centre.x) < 1 && Math.abs(centre.y - first.centre.y) < 1,
          `${shape}: the pause button's reference place ${JSON.stringify(seen)}`,
        );
        check(Math.abs(width - first.width) < 1, `${shape}: the pause button's reference size ${JSON.stringify(seen)}`);
      }
    },
  ],

  [
    "the built-in player's run is the same on a 16:9 screen, a phone and a 4:3 tablet",
    async ({ context, origin }) => {
      const TICKS = 1500;
      const traces = [];
      for (const viewport of [SIXTEEN_BY_NINE, PHONE, TABLET]) {
        const page = await openGame(context, origin, '?scene=1&autoplay=1&fast=1&seed=1', viewport);
        await waitFor(page, async () => (await events(page)).some((e) => e.t > TICKS), LEVEL_TIMEOUT, 'the run');
        traces.push(
          (await events(page))
            .filter((e) => e.t <= TICKS)
            .map((e) => JSON.stringify(e))
            .join('\n'),
        );
        await page.close();
      }
      check(traces[0].split('\n').length > 20, `a short trace: ${traces[0]}`);
      check(
        traces.every((trace) => trace === traces[0]),
        'the traces differ by screen shape',
      );
    },
  ],

  [
    "the canvas's backing store: at most two pixels a CSS pixel and a 1080p screen's pixels in all",
    async ({ context, origin }) => {
      const table = [
        ['a phone at ratio 3', { ...PHONE, deviceScaleFactor: 3 }],
        [
          'a large screen at ratio 2',
          { width: 2560, height: 1440, isMobile: false, hasTouch: false, deviceScaleFactor: 2 },
        ],
      ];
      for (const [name, viewport] of table) {
        const page = await openGame(context, origin, '', viewport);
        const store = await page.evaluate(() => {
          const canvas = document.getElementById('game');
          return { width: canvas.width, height: canvas.height, cssWidth: innerWidth };
        });
        check(store.width <= 2 * store.cssWidth + 1, `${name}: ${store.width} pixels across ${store.cssWidth} CSS px`);
        check(store.width * store.height <= 1920 * 1080 * 1.01, `${name}: ${store.width}x${store.height} pixels`);
        check(store.width >= 0.5 * store.cssWidth - 1, `${name}: only ${store.width} pixels across`);
        await page.close();
      }
    },
  ],

  [
    'the resolution steps down while frames come late, back up once they are on time, and does not flicker',
    async ({ context, origin }) => {
      const page = await openGame(context, origin);
      // interval: a frame's time (ms) at a scale. Scales are what the page showed, a frame at a time.
      const run = (name, frames) =>
        page.evaluate(
          ({ name, frames }) => {
            const intervals = {
              'on time': () => 16.7,
              late: () => 33.3,
              'late at full resolution only': (scale) => (scale === 1 ? 33.3 : 16.7),
              'late for two seconds, then on time': (scale, frame) => (frame < 120 ? 33.3 : 16.7),
            };
            const resolution = window.Skyquill.Resolution();
            const scales = [];
            let now = 0;
            for (let frame = 0; frame < frames; frame++) {
              now += intervals[name](resolution.scale(), frame);
              resolution.frame(now);
              scales.push(resolution.scale());
            }
            return scales;
          },
          { name, frames },
        );
      const changes = (scales) => scales.filter((scale, n) => n > 0 && scale !== scales[n - 1]).length;
      const minute = 3600;

      const steady = await run('on time', minute);
      check(
        steady.every((scale) => scale === 1),
        'on time frames lowered the resolution',
      );

      const late = await run('late', minute);
      check(
        late.every((scale, n) => n === 0 || scale <= late[n - 1]),
        'late frames raised the resolution',
      );
      check(late.at(-1) < 0.5, `always late frames left the scale at ${late.at(-1)}`);

      const recovered = await run('late for two seconds, then on time', minute);
      check(Math.min(...recovered) < 1 && recovered.at(-1) === 1, `a short slow spell: ${changes(recovered)} changes`);

      // Full resolution is tried again ever more rarely.
      const edge = await run('late at full resolution only', 4 * minute);
      const tries = edge.flatMap((scale, n) => (n > 0 && scale === 1 && edge[n - 1] < 1 ? [n] : []));
      const gaps = tries.slice(1).map((frame, n) => frame - tries[n]);
      check(edge.filter((scale) => scale < 1).length > 0.8 * edge.length, 'mostly at full resolution, which is late');
      check(tries.length >= 3, `full resolution tried again at frames ${tries} only`);
      check(
        gaps.every((gap, n) => n === 0 || gap > gaps[n - 1]),
        `full resolution tried again at frames ${tries}: not ever more rarely`,
      );
    },
  ],

  [
    'a tap on Level 1 starts the level and its countdown: a touch, one within a frame, the mouse',
    async ({ context, origin }) => {
      const table = [
        ['a touch', PHONE, (page, point) => tap(page, point)],
        [
          'a touch down and up at once',
          PHONE,
          async (page, point) => {
            const finger = await page.touchscreen.touchStart(point.x, point.y);
            await finger.end();
          },
        ],
        ['the mouse', DESKTOP, (page, point) => page.mouse.click(point.x, point.y)],
      ];
      for (const [name, viewport, press] of table) {
        const page = await openGame(context, origin, '', viewport);
        await press(page, await page.evaluate(() => window.skyquill.locate('MenuController.LoadScene', 1)));
        await waitForEvent(page, (e) => e.scene === 1, `level one after ${name}`);
        await waitFor(
          page,
          async () => (await get(page, 'SceneController.countdownPage.activeInHierarchy')) === true,
          LOAD_TIMEOUT,
          `the countdown page after ${name}`,
        );
        await page.close();
      }
    },
  ],

  [
    'two fingers at once: the left one flaps, the right one fires',
    async ({ context, origin }) => {
      const page = await openGame(context, origin, '?scene=1&seed=2');
      const start = await waitForEvent(page, (e) => e.event === 'OnCountDownFinished', 'the countdown to finish');
      // The red bird's gun loads for a moment after the countdown.
      await sleep(1000);
      const left = await toPage(page, { x: 400, y: 400 });
      const right = await toPage(page, { x: 1500, y: 540 });
      const flying = await page.touchscreen.touchStart(left.x, left.y);
      const firing = await page.touchscreen.touchStart(right.x, right.y);
      for (let step = 1; step <= 6; step++) {
        await sleep(40);
        await flying.move(left.x, left.y - step * 20);
      }
      await flying.end();
      await firing.end();
      const after = (e) => e.t > start.t;
      await waitForEvent(page, (e) => after(e) && e.sound === 'PlayerTap', 'the flap');
      await waitForEvent(page, (e) => after(e) && e.event === 'OnBulletFired', 'a shot');
    },
  ],

  [
    'a swipe whose six moves come as one merged event in a held-back frame flaps as the same swipe move by move',
    async ({ context, origin }) => {
      const flapsOf = {};
      for (const delivery of ['moves', 'moves, no merged list', 'merged']) {
        const page = await openGame(context, origin, '?scene=1&seed=2');
        await waitForEvent(page, (e) => e.event === 'OnCountDownFinished', 'the countdown to finish');
        const before = (await events(page)).length;
        await swipe(page, delivery);
        // The moves dated after the merged event wait for their own ticks.
        await sleep(500);
        flapsOf[delivery] = (await events(page)).slice(before).filter((e) => e.sound === 'PlayerTap').length;
        await page.close();
      }
      const flaps = Object.values(flapsOf);
      check(
        flaps[0] >= 2 && flaps.every((n) => n === flaps[0]),
        `flaps by delivery of the same swipe: ${JSON.stringify(flapsOf)}`,
      );
    },
  ],

  [
    'the built-in player wins level one, and the progress survives a reload',
    async ({ context, origin }) => {
      const page = await openGame(context, origin, '?scene=1&autoplay=1&fast=1&seed=1');
      await playLevelToTheEnd(page);
      check((await get(page, 'SceneController.successPage.activeInHierarchy')) === true, 'the level was lost');
      const score = await get(page, 'SceneController.score');
      check(score > 0, `won with a score of ${score}`);
      const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('skyquill.prefs')));
      check(stored.LevelOneHighScore === score, `stored ${JSON.stringify(stored)}, scored ${score}`);
      await page.goto(origin + '/');
      await waitReady(page);
      await sleep(300);
      const texts = await labelTexts(page);
      check(
        texts.includes(String(score)),
        `the menu's labels do not show the best score ${score}: ${JSON.stringify(texts)}`,
      );
    },
  ],

  [
    "the success page's share button shares the link of the run just won",
    async ({ context, origin }) => {
      const page = await openGame(context, origin, '?scene=1&autoplay=1&fast=1&seed=1');
      await playLevelToTheEnd(page);
      check((await get(page, 'SceneController.successPage.activeInHierarchy')) === true, 'the level was lost');
      await tapControl(page, 'ShareRunButton.Share');
      await waitFor(
        page,
        async () => (await page.evaluate(() => window.skyquill.shares().length)) > 0,
        LOAD_TIMEOUT,
        'the run to be shared',
      );
      const [share] = await page.evaluate(() => window.skyquill.shares());
      check(share.text.startsWith(origin + '/?replay=') && share.text.length > 40, `shared ${JSON.stringify(share)}`);
    },
  ],

  [
    'the built-in player wins levels two and three too',
    async ({ context, origin }) => {
      for (const level of [2, 3]) {
        const page = await openGame(context, origin, `?scene=${level}&autoplay=1&fast=1&seed=1`);
        await playLevelToTheEnd(page);
        check((await get(page, 'SceneController.successPage.activeInHierarchy')) === true, `level ${level} was lost`);
        check(page.errors.length === 0, `level ${level}: ${page.errors}`);
        await page.close();
      }
    },
  ],

  [
    'a stored value: read when whole, a bad field dropped, kept aside with defaults when it does not parse',
    async ({ context, origin }) => {
      const tooLarge = '{"TotalCoins": 7, "pad": "' + 'x'.repeat(3 << 20) + '"}';
      // kept: the fields stored once the game has read the value (undefined: not checked).
      const table = [
        { stored: '{"TotalCoins": 1234}', coins: '1234', aside: null },
        { stored: '{"TotalCoins": 12', coins: '0', aside: '{"TotalCoins": 12', kept: null },
        { stored: 'not json at all', coins: '0', aside: 'not json at all', kept: null },
        ...['0.5', '2147483648', '-2147483649', 'true', '"9"', '[1]'].map((bad) => {
          const stored = `{"TotalCoins": 1234, "TotalDiamonds": 5, "EagleKilled": ${bad}}`;
          return { stored, coins: '1234', aside: stored, kept: { TotalCoins: 1234, TotalDiamonds: 5 } };
        }),
        { stored: tooLarge, coins: '0', aside: null, kept: null },
      ];
      const page = await context.newPage();
      await page.setViewport(PHONE);
      noteErrors(page);
      for (const row of table) {
        const name = row.stored.slice(0, 80);
        // Stored from a page of the site without the game, which would save over it as it goes.
        await page.goto(origin + WITHOUT_THE_GAME);
        await page.evaluate((value) => {
          localStorage.clear();
          localStorage.setItem('skyquill.prefs', value);
        }, row.stored);
        await page.goto(origin + '/');
        await waitReady(page);
        await sleep(300);
        const coins = await get(page, 'MenuController.totalSavedCoins');
        const texts = await labelTexts(page);
        const aside = await page.evaluate(() => localStorage.getItem('skyquill.prefs.unreadable'));
        check(aside === row.aside, `${name}: kept aside ${JSON.stringify(aside).slice(0, 80)}`);
        check(
          texts.includes(row.coins),
          `${name}: no label shows ${row.coins} coins (${coins}): ${JSON.stringify(texts)}`,
        );
        const kept = JSON.parse(await page.evaluate(() => localStorage.getItem('skyquill.prefs')));
        if (row.kept === null) check(kept === null || kept.TotalCoins === undefined, `${name}: the bad value stays`);
        else if (row.kept) {
          for (const [key, value] of Object.entries(row.kept))
            check(kept[key] === value, `${name}: stored ${JSON.stringify(kept)}, not ${key} ${value}`);
          check(!('EagleKilled' in kept), `${name}: the bad field stays: ${JSON.stringify(kept)}`);
        }
        check(page.errors.length === 0, `${name}: ${page.errors}`);
      }
    },
  ],

  [
    'a full storage never stops the game: a save that does not fit is reported and play goes on',
    async ({ context, origin }) => {
      const page = await context.newPage();
      await page.setViewport(PHONE);
      noteErrors(page);
      const warnings = [];
      page.on('console', (message) => warnings.push(message.text()));
      await page.goto(origin + WITHOUT_THE_GAME);
      // A bad value to put aside, and the rest of the quota filled.
      await page.evaluate(() => {
        localStorage.setItem('skyquill.prefs', '{"TotalCoins": 12');
        let n = 0;
        for (let size = 1 << 20; size >= 1; size >>= 1) {
          try {
            for (;;) localStorage.setItem('filler' + n++, 'x'.repeat(size));
          } catch {
            // the next, smaller size fills what is left
          }
        }
      });
      await page.goto(origin + '/?fast=1');
      await waitReady(page);
      await watchAdToTheReward(page);
      await tapControl(page, 'MenuController.OnAdsCollectBoardClicked');
      const frames = () => page.evaluate(() => window.skyquill.stats().frames);
      await waitFor(
        page,
        async () => (await get(page, 'MenuController.totalSavedCoins')) === '50',
        LOAD_TIMEOUT,
        '50 coins',
      );
      const after = await frames();
      await waitFor(page, async () => (await frames()) > after + 10, LOAD_TIMEOUT, 'frames after the failed save');
      check(page.errors.length === 0, `page errors: ${page.errors}`);
      check(
        warnings.some((line) => line.includes('could not be stored')),
        `no message of the save that did not fit: ${JSON.stringify(warnings)}`,
      );
    },
  ],

  [
    "two pages of the game keep each other's coins: each banks level one, one after the other",
    async ({ context, origin }) => {
      const levelOne = '?scene=1&autoplay=1&fast=1&seed=';
      // The first page holds its copy from before the second one's banking.
      const first = await openGame(context, origin, levelOne + '2');
      await waitForEvent(first, (e) => e.event === 'OnCountDownFinished', 'the countdown to finish');
      await first.keyboard.press('Escape');
      await waitFor(first, async () => (await get(first, 'PauseSystem.isGamePaused')) === true, LOAD_TIMEOUT, 'pause');
      // A seed on which the built-in player banks coins and a diamond.
      const second = await openGame(context, origin, levelOne + '3');
      await playLevelToTheEnd(second);
      const banked = await storedPrefs(second);
      check(banked.TotalCoins > 0 && banked.TotalDiamonds > 0, `the second page banked ${JSON.stringify(banked)}`);
      await second.close();
      await first.bringToFront();
      await first.keyboard.press('Escape');
      await playLevelToTheEnd(first);
      const coins = Number(await get(first, 'SceneController.coins'));
      const diamonds = Number(await get(first, 'SceneController.diamonds'));
      const both = await storedPrefs(first);
      check(
        both.TotalCoins === banked.TotalCoins + coins && both.TotalDiamonds === banked.TotalDiamonds + diamonds,
        `the second page banked ${JSON.stringify(banked)}, the first ${coins} coins and ${diamonds} diamonds: ` +
          `stored ${JSON.stringify(both)}`,
      );
    },
  ],

  [
    'a page hidden or closed writes no stale copy over what another page stored',
    async ({ context, origin }) => {
      const stale = await openGame(context, origin, '?fast=1');
      const other = await openGame(context, origin, '?fast=1');
      await watchAdToTheReward(other);
      await tapControl(other, 'MenuController.OnAdsCollectBoardClicked');
      const coins = async () => (await storedPrefs(other)).TotalCoins;
      await waitFor(other, async () => (await coins()) === 50, LOAD_TIMEOUT, 'the 50 coins stored');
      await stale.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await sleep(300);
      check((await coins()) === 50, `hiding the other page left ${await coins()} coins`);
      await stale.close({ runBeforeUnload: true });
      await sleep(300);
      check((await coins()) === 50, `closing the other page left ${await coins()} coins`);
    },
  ],

  // `make soak` runs the long form (SKYQUILL_SOAK=1).
  [
    'tabs closed as they save: the stored value stays whole and the open tab takes each save in',
    async ({ context, origin }) => {
      const rounds = process.env.SKYQUILL_SOAK ? 60 : 3;
      const keeper = await openGame(context, origin, '?fast=1');
      let coins = 0;
      for (let round = 1; round <= rounds; round++) {
        const closed = await openGame(context, origin, '?fast=1');
        await watchAdToTheReward(closed);
        const delay = Math.floor(Math.random() * 120);
        await tapControl(closed, 'MenuController.OnAdsCollectBoardClicked');
        await sleep(delay);
        await closed.close({ runBeforeUnload: true });
        await sleep(200);
        const afterClose = (await storedPrefs(keeper)).TotalCoins || 0;
        const at = `round ${round}, closed ${delay} ms after the tap`;
        check(afterClose === coins || afterClose === coins + 50, `${at}: ${coins} coins became ${afterClose}`);
        coins = afterClose;
        await keeper.bringToFront();
        await watchAdToTheReward(keeper);
        await tapControl(keeper, 'MenuController.OnAdsCollectBoardClicked');
        coins += 50;
        await waitFor(
          keeper,
          async () => (await storedPrefs(keeper)).TotalCoins === coins,
          LOAD_TIMEOUT,
          `${at}: ${coins} coins stored by the open tab`,
        );
        const shown = await get(keeper, 'MenuController.totalSavedCoins');
        check(shown === String(coins), `${at}: the open tab shows ${shown} coins, not ${coins}`);
      }
      check(keeper.errors.length === 0, `page errors: ${keeper.errors}`);
    },
  ],

  [
    "Escape and the browser's back are the back key: the menu asks to quit, a level pauses",
    async ({ context, origin }) => {
      const escape = (page) => page.keyboard.press('Escape');
      const browserBack = (page) => page.evaluate(() => history.back());
      const table = [
        ['Escape on the menu', '', escape, 'MenuController.doYouWantToQuit.activeInHierarchy'],
        ["the browser's back on the menu", '', browserBack, 'MenuController.doYouWantToQuit.activeInHierarchy'],
        ['Escape in level one', '?scene=1&fast=1', escape, 'PauseSystem.isGamePaused'],
      ];
      for (const [name, query, press, field] of table) {
        const page = await openGame(context, origin, query);
        if (query) await waitForEvent(page, (e) => e.event === 'OnCountDownFinished', 'the countdown to finish');
        const shown = () => get(page, field);
        check((await shown()) === false, `${name}: ${field} before any key`);
        await press(page);
        await waitFor(page, async () => (await shown()) === true, LOAD_TIMEOUT, `${name} to set ${field}`);
        await press(page);
        await waitFor(page, async () => (await shown()) === false, LOAD_TIMEOUT, `${name} again to clear ${field}`);
        await page.close();
      }
    },
  ],

  [
    'a hidden page runs no frames and goes on when shown',
    async ({ context, origin }) => {
      const page = await openGame(context, origin, '?scene=1');
      const setHidden = (hidden) =>
        page.evaluate((h) => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
      const frames = () => page.evaluate(() => window.skyquill.stats().frames);
      await setHidden(true);
      await sleep(100);
      const hiddenAt = await frames();
      await sleep(500);
      check((await frames()) === hiddenAt, 'frames went on while hidden');
      await setHidden(false);
      await waitFor(page, async () => (await frames()) > hiddenAt + 10, LOAD_TIMEOUT, 'frames once shown');
    },
  ],

  [
    'the advertisement card covers the canvas, counts down, and its reward is paid',
    async ({ context, origin }) => {
      const page = await openGame(context, origin, '?fast=1');
      const centre = await toPage(page, { x: 960, y: 540 });
      const sky = await pixel(page, centre);
      await tapControl(page, 'MenuController.OnAdsPlayClick');
      await sleep(200);
      await tapControl(page, 'AdsController.DisplayRewardedVideoAd');
      await waitFor(
        page,
        async () => (await pixel(page, centre)).slice(0, 3).every((c) => c < 40),
        LOAD_TIMEOUT,
        `the dark card (the menu showed ${sky})`,
      );
      await waitFor(
        page,
        async () =>
          (await page.evaluate(() => window.skyquill.locate('MenuController.OnAdsCollectBoardClicked'))) !== null,
        LOAD_TIMEOUT,
        'the reward board after the card',
      );
      await tapControl(page, 'MenuController.OnAdsCollectBoardClicked');
      await waitFor(
        page,
        async () =>
          JSON.parse((await page.evaluate(() => localStorage.getItem('skyquill.prefs'))) || '{}').TotalCoins === 50,
        LOAD_TIMEOUT,
        'the 50 coins stored',
      );
    },
  ],

  [
    'store links open in a new tab without a way back to the game, in their web form',
    async ({ context, origin }) => {
      const table = [
        ['MenuController.RateUs', 'https://play.google.com/store/apps/details?id=com.quillworks.skyquill'],
        ['MenuController.AboutUS', 'https://play.google.com/store/apps/dev?id=7305512948713304521'],
      ];
      const page = await context.newPage();
      await page.setViewport(PHONE);
      await page.evaluateOnNewDocument(() => {
        window.opened = [];
        window.open = (...args) => {
          window.opened.push(args);
          return null;
        };
      });
      await page.goto(origin + '/');
      await waitReady(page);
      for (const [call, address] of table) {
        await tapControl(page, call);
        await waitFor(page, async () => (await page.evaluate(() => window.opened.length)) > 0, LOAD_TIMEOUT, call);
        const [[url, target, features]] = await page.evaluate(() => window.opened.splice(0));
        check(
          url === address && target === '_blank' && features.includes('noopener'),
          `${call} opened ${JSON.stringify([url, target, features])}`,
        );
      }
    },
  ],

  // Headless Chromium lets sound start without a gesture, so the resume on
  // the first lifted finger cannot be seen here.
  [
    'the music sounds on its own channel; sound holds while the page is hidden',
    async ({ context, origin }) => {
      const page = await openGame(context, origin);
      const sound = () => page.evaluate(() => window.skyquill.audio());
      const setHidden = (hidden) =>
        page.evaluate((h) => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
      await tap(page, await toPage(page, { x: 960, y: 300 }));
      if (!(await soundCanRun(page))) throw new Skip("this engine's sound does not start here (no sound device)");
      await waitFor(page, async () => (await sound()).state === 'running', LOAD_TIMEOUT, 'the sound to run');
      check((await sound()).sounding.includes(0), `no music on channel 0: ${JSON.stringify(await sound())}`);
      await setHidden(true);
      await waitFor(page, async () => (await sound()).state === 'suspended', LOAD_TIMEOUT, 'the sound to hold');
      await setHidden(false);
      await waitFor(page, async () => (await sound()).state === 'running', LOAD_TIMEOUT, 'the sound to go on');
    },
  ],

  [
    'on a phone the first tap takes the game to full screen',
    async ({ context, origin }) => {
      const page = await openGame(context, origin);
      if (!(await page.evaluate(() => matchMedia('(pointer: coarse)').matches)))
        throw new Skip("this engine's emulated touch screen is no coarse pointer, which is what makes a phone");
      check(!(await page.evaluate(() => document.fullscreenElement)), 'full screen before any tap');
      await tap(page, await toPage(page, { x: 960, y: 300 }));
      await waitFor(page, () => page.evaluate(() => document.fullscreenElement !== null), LOAD_TIMEOUT, 'full screen');
    },
  ],

  [
    'the portrait notice shows in portrait only',
    async ({ context, origin }) => {
      const page = await openGame(context, origin, '', PORTRAIT);
      const shown = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
      check(await shown(), 'no notice in portrait');
      check(
        (await page.evaluate(() => document.getElementById('turn').textContent)).includes('Turn your phone'),
        'the notice does not say to turn the phone',
      );
      await page.setViewport(PHONE);
      check(!(await shown()), 'the notice stays in landscape');
    },
  ],

  [
    'held upright the game stands still and silent, with no pause page or click, and goes on when turned back',
    async ({ context, origin }) => {
      const page = await openGame(context, origin, '?scene=1', PORTRAIT);
      const frames = () => page.evaluate(() => window.skyquill.stats().frames);
      const sound = () => page.evaluate(() => window.skyquill.audio().state);
      const standsStill = async (what) => {
        await sleep(200);
        const [frame, traced] = [await frames(), (await events(page)).length];
        // Longer than the countdown.
        await sleep(4000);
        const later = (await events(page)).slice(traced);
        check((await frames()) === frame, `${what}: frames went on upright`);
        check(later.length === 0, `${what}: the game went on upright: ${JSON.stringify(later)}`);
        check(['suspended', 'none'].includes(await sound()), `${what}: the sound is ${await sound()} upright`);
        check((await get(page, 'PauseSystem.isGamePaused')) === false, `${what}: the game paused`);
      };
      await standsStill('opened upright');
      await page.setViewport(PHONE);
      await waitForEvent(page, (e) => e.event === 'OnCountDownFinished', 'the countdown once turned');
      const sounding = (await sound()) === 'running';
      await page.setViewport(PORTRAIT);
      await standsStill('turned upright in the level');
      const frame = await frames();
      await page.setViewport(PHONE);
      await waitFor(page, async () => (await frames()) > frame + 10, LOAD_TIMEOUT, 'frames once turned back');
      check((await get(page, 'PauseSystem.isGamePaused')) === false, 'the game paused once turned back');
      if (sounding) check((await sound()) === 'running', 'the sound stays held once turned back');
      else console.log("     this engine's sound never ran here; its going on is not seen");
    },
  ],

  [
    'Back, Quit, Yes: the game leaves for the page it came from, else shows a closing page that plays again',
    async ({ browser, context, origin }) => {
      const quit = async (page) => {
        await page.keyboard.press('Escape');
        await waitFor(
          page,
          async () => (await get(page, 'MenuController.doYouWantToQuit.activeInHierarchy')) === true,
          LOAD_TIMEOUT,
          'the question to quit',
        );
        await tapControl(page, 'MenuController.QuitApp');
      };
      const closing = (page) =>
        page.evaluate(() => {
          const notice = document.getElementById('closed');
          return notice && getComputedStyle(notice).display !== 'none' ? notice.textContent : null;
        });

      const page = await openGame(context, origin);
      await quit(page);
      await waitFor(page, async () => (await closing(page)) !== null, LOAD_TIMEOUT, 'the closing page');
      check((await closing(page)).includes('Play again'), `the closing page says ${await closing(page)}`);
      await page.click('#closed a');
      await waitReady(page);
      check((await closing(page)) === null, 'the closing page stays after Play again');
      check((await get(page, 'MenuController.doYouWantToQuit.activeInHierarchy')) === false, 'not on the menu');

      // Another origin of the same server is another site; a fresh profile,
      // since Firefox gives a page its service worker answered no referrer.
      const elsewhere = origin.replace('127.0.0.1', 'localhost') + WITHOUT_THE_GAME;
      const fresh = await browser.createBrowserContext();
      const linked = await fresh.newPage();
      await linked.setViewport(PHONE);
      await linked.goto(elsewhere);
      await linked.evaluate((game) => {
        location.href = game;
      }, origin + '/');
      await waitReady(linked);
      await quit(linked);
      // Asked of the page: not every engine tells the driver of a way back through the history.
      const address = () => linked.evaluate(() => location.href).catch(() => null);
      await waitFor(linked, async () => (await address()) === elsewhere, LOAD_TIMEOUT, `the way back to ${elsewhere}`);
      await fresh.close();
    },
  ],

  [
    'a window resized while the game loads is taken once it has started',
    async ({ context, origin }) => {
      const page = await context.newPage();
      await page.setViewport(PHONE);
      noteErrors(page);
      // The module's code is held back, so the resize comes while it is still loading.
      await page.setRequestInterception(true);
      let releaseCode;
      const codeHeld = new Promise((done) => {
        releaseCode = done;
      });
      page.on('request', (request) => {
        if (request.url().endsWith('.wasm')) codeHeld.then(() => request.continue());
        else request.continue();
      });
      await page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
      await page.setViewport(DESKTOP);
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      releaseCode();
      await waitReady(page);
      check(page.errors.length === 0, `errors while loading: ${page.errors}`);
      const level = await page.evaluate(() => window.skyquill.locate('MenuController.LoadScene', 1));
      check(
        level && level.x > 640 && level.x < 1280 && level.y > 40 && level.y < 400,
        `Level 1 is not in the upper right of the desktop view: ${JSON.stringify(level)}`,
      );
    },
  ],

  [
    "one tap on the share offer opens the browser's share sheet from that tap, else copies to the clipboard",
    async ({ context, origin }) => {
      const clipboardReadable = await context
        .overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write'])
        .then(() => true)
        .catch(() => false);
      // sheet: how the stand-in share sheet closes (null: the browser has none); rewarded: the collect board shows.
      const table = [
        { name: 'shared', sheet: 'shared', rewarded: true },
        { name: 'closed unshared', sheet: 'cancelled', rewarded: false },
        { name: 'no share sheet', sheet: null, rewarded: true },
      ];
      for (const { name, sheet, rewarded } of table) {
        const page = await context.newPage();
        await page.setViewport(PHONE);
        await page.evaluateOnNewDocument((closes) => {
          if (!closes) {
            delete Navigator.prototype.share;
            return;
          }
          window.sharedData = [];
          navigator.share = (data) => {
            window.sharedData.push({ data, activeTap: navigator.userActivation.isActive });
            return closes === 'shared' ? Promise.resolve() : Promise.reject(new DOMException('closed', 'AbortError'));
          };
        }, sheet);
        await page.goto(origin + '/');
        await waitReady(page);
        await tapControl(page, 'MenuController.OnShareClicked');
        await sleep(200);
        await tapControl(page, 'FacebookController.ShareLinkButton');
        await waitFor(
          page,
          async () => (await page.evaluate(() => window.skyquill.shares().length)) > 0,
          LOAD_TIMEOUT,
          `${name}: the share`,
        );
        const [share] = await page.evaluate(() => window.skyquill.shares());
        check(share.text.startsWith('https://'), `${name}: shared ${JSON.stringify(share)}`);
        if (sheet) {
          const calls = await page.evaluate(() => window.sharedData);
          check(
            share.via === 'share' && calls.length === 1 && calls[0].data.url === share.text,
            `${name}: navigator.share got ${JSON.stringify(calls)}`,
          );
          check(calls[0].activeTap, `${name}: navigator.share was called without the tap's activation`);
        } else {
          check(share.via === 'clipboard', `${name}: without navigator.share it went via ${share.via}`);
          if (clipboardReadable) {
            await page.bringToFront();
            const copied = await page.evaluate(() => navigator.clipboard.readText());
            check(copied === share.text, `${name}: the clipboard holds ${JSON.stringify(copied)}`);
          } else {
            console.log(`     ${name}: this engine lets no test read the clipboard; the copy is not read back`);
          }
        }
        const board = () => get(page, 'MenuController.collectBoard.activeInHierarchy');
        if (rewarded) await waitFor(page, async () => (await board()) === true, LOAD_TIMEOUT, `${name}: the reward`);
        await sleep(300);
        check((await board()) === rewarded, `${name}: the reward board shows: ${await board()}`);
        await page.close();
      }
    },
  ],

  // In the browser's own profile: a private one is never installable.
  [
    'the browser finds the game installable: its manifest reads whole, landscape and full screen',
    async ({ browser, origin }) => {
      const page = await openGame(browser.defaultBrowserContext(), origin);
      // The browser's own profile outlives the case.
      const client = await devTools(page, "the browser's installability check").catch(async (error) => {
        await page.close();
        throw error;
      });
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: LOAD_TIMEOUT });
      const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
      check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
      const { errors, data } = await client.send('Page.getAppManifest');
      const manifest = JSON.parse(data);
      check(
        errors.length === 0 && manifest.orientation === 'landscape' && manifest.display === 'fullscreen',
        `manifest ${JSON.stringify({ errors, manifest })}`,
      );
      await page.close();
    },
  ],

  [
    'after a first visit the game loads and plays with the server stopped',
    async ({ context }) => {
      const port = await freePort();
      const origin = `http://127.0.0.1:${port}`;
      let server = await startServer(port);
      try {
        const page = await openGame(context, origin);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: LOAD_TIMEOUT });
        await stopServer(server);
        server = null;
        await page.goto(origin + '/?scene=1&fast=1');
        await waitReady(page);
        await waitForEvent(page, (e) => e.event === 'OnCountDownFinished', 'level one offline');
      } finally {
        if (server) await stopServer(server);
      }
    },
  ],

  [
    "a run recorded on the desktop plays from its link to the same end, then offers the game; the player's progress untouched",
    async ({ context, origin }) => {
      const recorded = recordNatively(['--autoplay', '--scene', '1', '--seed', '1']);
      const before = await context.newPage();
      await before.goto(origin + WITHOUT_THE_GAME);
      const progress = JSON.stringify({ coins: 4321, activeBird: 0, level2: 1 });
      await before.evaluate((text) => localStorage.setItem('skyquill.prefs', text), progress);
      const page = await context.newPage();
      await page.setViewport(PHONE);
      noteErrors(page);
      await page.goto(`${origin}/?replay=${recorded.text}&fast=1`);
      const played = await replayOutcome(page);
      check(played === recorded.outcome, `the page's replay: "${played}", the desktop's run: "${recorded.outcome}"`);
      check(/won, score \d+, coins \d+.*boss down at tick \d+/.test(played), `not a level won: ${played}`);
      await page.waitForSelector('#closed a', { timeout: LOAD_TIMEOUT });
      const offer = await page.$eval('#closed a', (a) => ({ text: a.textContent, href: a.getAttribute('href') }));
      check(offer.text === 'Play Skyquill' && offer.href === '/', `the way into the game: ${JSON.stringify(offer)}`);
      const after = await page.evaluate(() => localStorage.getItem('skyquill.prefs'));
      check(after === progress, `the stored progress changed: ${after}`);
      check(page.errors.length === 0, `page errors: ${page.errors}`);
    },
  ],

  [
    'a run flown from touches in the page, taken as a link, replays on the desktop to the same score and events',
    async ({ context, origin }) => {
      const page = await openGame(context, origin, '?scene=1&seed=2');
      await waitForEvent(page, (e) => e.event === 'OnCountDownFinished', 'the countdown to finish');
      await sleep(1000);
      const left = await toPage(page, { x: 400, y: 400 });
      const right = await toPage(page, { x: 1500, y: 540 });
      for (let swipes = 0; swipes < 3; swipes++) {
        const flying = await page.touchscreen.touchStart(left.x, left.y);
        const firing = await page.touchscreen.touchStart(right.x, right.y);
        for (let step = 1; step <= 6; step++) {
          await sleep(40);
          await flying.move(left.x, left.y - step * 20);
        }
        await flying.end();
        await sleep(300);
        await firing.end();
        await sleep(300);
      }
      // Held out of sight, the game stands still while the link and its numbers are read.
      await page.evaluate(() => window.Module._skyquill_visible(0));
      await sleep(300);
      const link = await page.evaluate(() => window.skyquill.runLink());
      const flown = await page.evaluate(() => ({
        score: window.skyquill.get('SceneController.score'),
        coins: window.skyquill.get('SceneController.coins'),
        events: window.skyquill.events(),
      }));
      check(link && link.startsWith(origin + '/?replay='), `the run's link: ${link}`);
      check(link.length <= 2000, `a link of ${link.length} characters`);
      const replayed = replayNatively(link);
      const lastTick = Number(/(\d+) ticks$/.exec(replayed.outcome)[1]);
      check(
        replayed.outcome.includes(`score ${flown.score}, coins ${flown.coins},`),
        `replayed "${replayed.outcome}", flown: score ${flown.score}, coins ${flown.coins}`,
      );
      const flownEvents = gameEvents(flown.events.filter((e) => e.t <= lastTick));
      const replayedEvents = gameEvents(replayed.events);
      check(
        flownEvents.some((line) => line.endsWith(' OnBulletFired')),
        'no shot in the flown run',
      );
      check(
        JSON.stringify(replayedEvents) === JSON.stringify(flownEvents),
        `events flown ${JSON.stringify(flownEvents)}, replayed ${JSON.stringify(replayedEvents)}`,
      );
    },
  ],

  [
    'a link the page cannot play is refused with the reason and a way into the game, and nothing plays',
    async ({ context, origin }) => {
      const whole = recordNatively(['--autoplay', '--scene', '1', '--seed', '2']).text;
      const table = [
        [
          'made with other assets',
          recordWithOtherAssets(['--autoplay', '--scene', '1', '--seed', '2']).text,
          'other assets',
        ],
        ['cut short', whole.slice(0, 8 * Math.floor(whole.length / 16)), 'cut short'],
        ['not a replay', 'bm90IGEgcmVwbGF5', 'not a replay'],
      ];
      for (const [name, text, reason] of table) {
        const page = await context.newPage();
        await page.setViewport(PHONE);
        noteErrors(page);
        await page.goto(`${origin}/?replay=${text}&fast=1`);
        await page.waitForSelector('#failed.shown a', { timeout: LOAD_TIMEOUT });
        const shown = await page.$eval('#failed', (notice) => notice.textContent);
        check(shown.includes('cannot be played here') && shown.includes(reason), `${name}: the page says "${shown}"`);
        await sleep(300);
        const { frames, trace } = await page.evaluate(() => ({
          frames: window.skyquill.stats().frames,
          trace: window.skyquill.trace(),
        }));
        check(frames === 0 && !trace.includes('"t":1,'), `${name}: it played (${frames} frames)`);
        await page.close();
      }
    },
  ],

  [
    'every control of the menu and of a level is a thumb wide and a finger apart, every label readable',
    async ({ context, origin }) => {
      // The controls the scenes bind, as [call, argument]; those visible now are the screen's.
      const MENU = [
        ...['MusicOnOff', 'UnlockBird', 'ActivateRedBirdForGamePlay', 'ActivatePurpleBirdForGamePlay'],
        ...['UnlockSceneTwo', 'UnlockSceneThree', 'OpenBulletsContainer', 'OnAdsPlayClick', 'HowToPlay'],
        ...['RateUs', 'AboutUS', 'OpenResetBoard', 'ResetButton', 'CloseResetBoard', 'AddBulletsCapacity'],
        ...['TurnOffMessageBoard', 'OnShareClicked', 'OnCancelClicked', 'OnCollectClicked', 'QuitApp'],
        ...['DontQuitApp', 'OnAdsCollectBoardClicked'],
      ]
        .map((op) => [`MenuController.${op}`])
        .concat([1, 2, 3].map((scene) => ['MenuController.LoadScene', scene]))
        .concat([['FacebookController.ShareLinkButton'], ['AdsController.DisplayRewardedVideoAd']]);
      const LEVEL = [
        ...['MusicOnOff', 'ReloadBullets', 'OnQuitClicked', 'CancelContinueBoard', 'OnContinueAfterGameOver'],
      ]
        .map((op) => [`SceneController.${op}`])
        .concat([0, 1].map((scene) => ['SceneController.LoadScene', scene]))
        .concat([['PauseSystem.PauseGame'], ['PauseSystem.ResumeGame'], ['AdsController.DisplayRewardedVideoAd']]);
      const controls = (page, bound) =>
        page.evaluate((calls) => {
          const found = [];
          for (const [call, argument] of calls) {
            const where = window.skyquill.locate(call, argument);
            const name = call + (argument === undefined ? '' : ` ${argument}`);
            if (where && !found.some((c) => c.x === where.x && c.y === where.y)) found.push({ name, ...where });
          }
          return found;
        }, bound);
      const gap = (a, b) =>
        Math.max(Math.abs(a.x - b.x) - (a.width + b.width) / 2, Math.abs(a.y - b.y) - (a.height + b.height) / 2);
      // The screen's controls that `before` did not show: those of a board or page opened over it.
      const checkScreen = async (page, screen, bound, before = []) => {
        const shown = (await controls(page, bound)).filter((c) => !before.some((b) => b.x === c.x && b.y === c.y));
        check(shown.length > 0, `${screen}: no controls`);
        for (const c of shown) {
          check(c.width >= 44 && c.height >= 44, `${screen}: ${c.name} is ${c.width}x${c.height} CSS px`);
        }
        for (const [n, a] of shown.entries()) {
          for (const b of shown.slice(n + 1)) {
            check(gap(a, b) >= 8, `${screen}: ${a.name} and ${b.name} are ${gap(a, b)} CSS px apart`);
          }
        }
        const small = await page.evaluate(() => {
          const scale = Math.min(innerWidth / 1920, innerHeight / 1080);
          const found = [];
          for (let i = 0; ; i++) {
            try {
              const text = window.skyquill.get(`Text#${i}.text`);
              const size = window.skyquill.get(`Text#${i}.fontSize`) * scale;
              if (text && window.skyquill.get(`Text#${i}.activeInHierarchy`) && size < 14)
                found.push(`${text} ${size}`);
            } catch {
              return found;
            }
          }
        });
        check(small.length === 0, `${screen}: labels under 14 CSS px: ${JSON.stringify(small)}`);
        return shown;
      };
      const board = async (page, main, call) => {
        await tapControl(page, call);
        await sleep(300);
        await checkScreen(page, call, MENU, main);
        await page.goto(page.url());
        await waitReady(page);
      };

      const menu = await openGame(context, origin);
      await sleep(300);
      const main = await checkScreen(menu, 'the menu', MENU);
      for (const call of [
        'MenuController.HowToPlay',
        'MenuController.OpenResetBoard',
        'MenuController.OpenBulletsContainer',
      ])
        await board(menu, main, call);
      await menu.close();

      const level = await openGame(context, origin, '?scene=1&fast=1');
      await sleep(300);
      const hud = await checkScreen(level, 'the level', LEVEL);
      const pause = hud.find((c) => c.name === 'PauseSystem.PauseGame');
      check(
        pause && pause.y < level.viewport().height / 2,
        `the pause control is not in the top half: ${JSON.stringify(pause)}`,
      );
      // The countdown's hint (shown or already gone in a fast run): on a touch screen it names no keys.
      if (await level.evaluate(() => matchMedia('(pointer: coarse)').matches)) {
        const texts = await labelTexts(level);
        check(texts.includes('Tap the pause button to pause'), `no touch hint: ${JSON.stringify(texts)}`);
        check(!texts.includes('Escape pauses'), `keys named on a touch screen: ${JSON.stringify(texts)}`);
      }
      await tapControl(level, 'PauseSystem.PauseGame');
      await sleep(300);
      await checkScreen(level, 'the pause page', LEVEL, hud);
      await tapControl(level, 'PauseSystem.ResumeGame');
      await playLevelToTheEnd(level);
      await sleep(300);
      await checkScreen(level, 'the end of the level', LEVEL, hud);
    },
  ],
];

// ---- the sounds kept between visits ---------------------------------------------

// Every clip the page was given, as its length, rate and a sum of its samples.
const clipDigest = (page) =>
  page.evaluate(() =>
    window.Module.skyquillPage.audio.clips.map(({ samples, rate }) => {
      let sum = 0;
      for (let n = 0; n < samples.length; n++) sum = (sum * 31 + Math.round(samples[n] * 32767)) % 1000000007;
      return [samples.length, rate, sum];
    }),
  );

const clipStats = (page) =>
  page.evaluate(() => {
    const { clipsRendered, clipsStored } = window.skyquill.stats();
    return { clipsRendered, clipsStored };
  });

// A visit's start: how many clips it rendered, the clips, and whether the
// page said it keeps no sounds.
async function visit(context, origin, beforeLoad) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  noteErrors(page);
  const warnings = [];
  page.on('console', (message) => warnings.push(message.text()));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(origin + '/');
  await waitReady(page);
  return { page, warnings, unkept: () => warnings.find((w) => w.includes('sounds are not kept')) };
}

const clipStoreCases = [
  [
    'the sounds rendered on a first visit are kept: the next visit renders none and plays the same clips',
    async ({ context, origin }) => {
      const first = await visit(context, origin);
      const rendered = (await clipStats(first.page)).clipsRendered;
      check(rendered > 0, `the first visit rendered ${rendered} clips`);
      if (first.unkept()) throw new Skip(`this engine keeps no sounds here: ${first.unkept()}`);
      await waitFor(
        first.page,
        async () => (await clipStats(first.page)).clipsStored,
        LOAD_TIMEOUT,
        'the clips stored',
      );
      const clips = await clipDigest(first.page);
      check(clips.length === rendered, `${clips.length} clips given to the sound, ${rendered} rendered`);
      await first.page.close();

      const second = await visit(context, origin);
      const again = await clipStats(second.page);
      check(again.clipsRendered === 0, `the second visit rendered ${again.clipsRendered} clips`);
      check(
        JSON.stringify(await clipDigest(second.page)) === JSON.stringify(clips),
        'the stored clips differ from those rendered',
      );
      await tapControl(second.page, 'MenuController.LoadScene', 1);
      await waitForEvent(second.page, (e) => e.scene === 1, 'level one from the second visit');
      check(
        first.page.errors.length === 0 && second.page.errors.length === 0,
        `${first.page.errors} ${second.page.errors}`,
      );
    },
  ],
  [
    'without IndexedDB (a private window) the game starts and renders its sounds on each visit',
    async ({ context, origin }) => {
      const noIndexedDb = () => Object.defineProperty(window, 'indexedDB', { value: undefined });
      const digests = [];
      for (let n = 0; n < 2; n++) {
        const { page, unkept } = await visit(context, origin, noIndexedDb);
        const { clipsRendered } = await clipStats(page);
        check(clipsRendered > 0, `visit ${n + 1} rendered ${clipsRendered} clips`);
        check(unkept(), `visit ${n + 1} did not say the sounds are not kept`);
        check(page.errors.length === 0, `visit ${n + 1}: ${page.errors}`);
        digests.push(JSON.stringify(await clipDigest(page)));
        await page.close();
      }
      check(digests[0] === digests[1], 'two visits rendered different clips');
    },
  ],
];

// ---- the run -------------------------------------------------------------------

const ENGINES = {
  chromium: { browser: 'chrome', executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] },
  firefox: { browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr' },
};
const engines = (process.env.WEB_TEST_ENGINES || Object.keys(ENGINES).join(',')).split(',');
const port = await freePort();
const origin = `http://127.0.0.1:${port}`;
const server = await startServer(port);
const only = process.env.WEB_TEST_FILTER;
let passed = 0;
let failed = 0;
let skipped = 0;
try {
  for (const engine of engines) {
    if (!ENGINES[engine]) throw new Error(`no engine ${engine}: ${Object.keys(ENGINES)}`);
    const browser = await puppeteer.launch({ ...ENGINES[engine], headless: true });
    try {
      for (const [name, run] of [...cases, ...clipStoreCases]) {
        if (only && !name.includes(only)) continue;
        const context = await browser.createBrowserContext();
        const started = Date.now();
        try {
          await run({ browser, context, origin, engine });
          passed++;
          console.log(`ok   [${engine}] ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (error) {
          if (error instanceof Skip) {
            skipped++;
            console.log(`skip [${engine}] ${name}: ${error.message}`);
          } else {
            failed++;
            console.log(`FAIL [${engine}] ${name}: ${error.message}`);
          }
        } finally {
          await context.close();
        }
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  await stopServer(server);
}
console.log(`${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed === 0 ? 0 : 1);
