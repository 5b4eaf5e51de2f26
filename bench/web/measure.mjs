// The browser build's figures, each printed beside its budget, never judged
// here:
//   node bench/web/measure.mjs SITE NODE_MODULES [SCREENSHOT.png] [LIGHTHOUSE_MODULES]
// the bytes of the site a browser is sent; at a phone's device pixel ratio of 3, in
// headless Chromium, the frame times of level one played by the built-in
// player with the CPU slowed 1x, 4x and 6x, the flaps of a quick swipe at
// 1x and 4x, a cold and a warm load over a slow 4G network; Lighthouse's four
// scores in a landscape phone's screen (with LIGHTHOUSE_MODULES, where npm
// put lighthouse); and (with a file name) a phone-sized picture of the level.
import { spawn, spawnSync } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, relative, resolve } from 'node:path';

const [site, modules, screenshot, lighthouseModules] = process.argv.slice(2).map((p) => p && resolve(p));
const puppeteer = createRequire(modules + '/')('puppeteer-core');
const CHROMIUM = '/usr/bin/chromium';
const PICTURE = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const PHONE = { ...PICTURE, deviceScaleFactor: 3 };
const PORT = 8791;
const ORIGIN = `http://127.0.0.1:${PORT}`;
const PLAY_SECONDS = 20;
// Slow 4G: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up.
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const SWIPE_MOVES = 6;
const SWIPE_STEP_MS = 16;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function filesUnder(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

// What a browser that takes brotli is sent of each file: its .br copy where
// the site has one (the copies themselves are never asked for by name).
function sizes() {
  const groups = {};
  const names = filesUnder(site).map((path) => relative(site, path));
  const copies = new Set(names.filter((name) => /\.(br|gz)$/.test(name)));
  for (const name of names.filter((n) => !copies.has(n))) {
    const group = name.startsWith('assets/') ? 'sprites' : name.split('.').pop();
    const raw = statSync(join(site, name)).size;
    const sent = copies.has(name + '.br') ? statSync(join(site, name + '.br')).size : raw;
    groups[group] = groups[group] || { raw: 0, sent: 0 };
    groups[group].raw += raw;
    groups[group].sent += sent;
  }
  const total = Object.values(groups).reduce((sum, g) => sum + g.sent, 0);
  return { groups, total };
}

const kib = (bytes) => (bytes / 1024).toFixed(0) + ' KiB';
const ms = (value) => value.toFixed(1) + ' ms';
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) * p)];
const report = (figure, measured, budget) =>
  console.log(`${figure}: ${measured}${budget ? `  [budget ${budget}]` : ''}`);

async function phonePage(context, throttling = 1) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
  return { page, cdp };
}

const ready = (page) => page.waitForFunction(() => window.skyquill && window.skyquill.ready(), { timeout: 120000 });
const traced = (page) => page.evaluate(() => window.skyquill.events());

async function countdownDone(page) {
  await page.waitForFunction(() => window.skyquill.events().some((e) => e.event === 'OnCountDownFinished'), {
    timeout: 120000,
    polling: 200,
  });
}

// Level one with the built-in player for PLAY_SECONDS after its countdown.
async function playFrames(browser, throttling) {
  const context = await browser.createBrowserContext();
  const { page } = await phonePage(context, throttling);
  await page.goto(`${ORIGIN}/?scene=1&autoplay=1&seed=1`);
  await ready(page);
  await countdownDone(page);
  const stats = () => page.evaluate(() => ({ ...window.skyquill.stats(), now: performance.now() }));
  const before = await stats();
  await sleep(PLAY_SECONDS * 1000);
  const after = await stats();
  await context.close();
  const frames = after.frames - before.frames;
  const times = after.frameTimes.slice(-frames);
  return {
    fps: (frames * 1000) / (after.now - before.now),
    median: percentile(times, 0.5),
    p95: percentile(times, 0.95),
    longest: Math.max(...times),
    draw: (after.drawMs - before.drawMs) / frames,
    ratio: after.ratio,
    changes: after.resolutionChanges,
  };
}

// A finger's quick swipe up the flying half, move by move from DevTools as
// a touch screen sends them; the flaps it gave.
async function swipeFlaps(browser, throttling) {
  const context = await browser.createBrowserContext();
  const { page, cdp } = await phonePage(context, throttling);
  await page.goto(`${ORIGIN}/?scene=1&seed=2`);
  await ready(page);
  await countdownDone(page);
  const from = await page.evaluate(() => {
    const scale = Math.min(innerWidth / 1920, innerHeight / 1080);
    return { x: (innerWidth - 1920 * scale) / 2 + 400 * scale, y: innerHeight - 400 * scale };
  });
  const before = (await traced(page)).length;
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ ...from, id: 1 }]);
  for (let n = 1; n <= SWIPE_MOVES; n++) {
    await sleep(SWIPE_STEP_MS);
    await touch('touchMove', [{ x: from.x, y: from.y - n * 12, id: 1 }]);
  }
  await touch('touchEnd', []);
  await sleep(1500);
  const flaps = (await traced(page)).slice(before).filter((e) => e.sound === 'PlayerTap').length;
  await context.close();
  return flaps;
}

// From navigation: the first paint, the game's first frame, the bytes that
// came over the network.
async function loadFigures(page) {
  await ready(page);
  return page.evaluate(() => {
    const paint = performance.getEntriesByType('paint').find((entry) => entry.name === 'first-paint');
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return {
      firstPaint: paint ? paint.startTime : NaN,
      ready: window.skyquill.stats().firstFrameMs,
      bytes: entries.reduce((sum, entry) => sum + (entry.transferSize || 0), 0),
    };
  });
}

async function loads(browser) {
  const context = await browser.createBrowserContext();
  const { page, cdp } = await phonePage(context);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  await page.goto(`${ORIGIN}/`);
  const cold = await loadFigures(page);
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 120000 });
  await page.goto(`${ORIGIN}/`);
  const warm = await loadFigures(page);
  await context.close();
  return { cold, warm };
}

function lighthouse() {
  const cli = join(lighthouseModules, 'lighthouse', 'cli', 'index.js');
  const run = spawnSync(
    process.execPath,
    [
      cli,
      `${ORIGIN}/`,
      '--output=json',
      '--output-path=stdout',
      '--quiet',
      '--only-categories=performance,accessibility,best-practices,seo',
      '--form-factor=mobile',
      '--screenEmulation.mobile',
      `--screenEmulation.width=${PHONE.width}`,
      `--screenEmulation.height=${PHONE.height}`,
      `--screenEmulation.deviceScaleFactor=${PHONE.deviceScaleFactor}`,
      '--chrome-flags=--headless=new --no-sandbox',
    ],
    { env: { ...process.env, CHROME_PATH: CHROMIUM }, maxBuffer: 256 << 20, encoding: 'utf8' },
  );
  if (run.status !== 0) throw new Error(`lighthouse failed: ${run.stderr.slice(-2000)}`);
  const { categories, runtimeError, audits } = JSON.parse(run.stdout);
  // A category with a metric Lighthouse could not measure has no score.
  const code = (message) => (message.match(/\(([A-Z_]+)\)\s*$/) || [null, message.split('\n')[0]])[1];
  const failures = Object.values(audits).filter((audit) => audit.errorMessage);
  const unscored = runtimeError
    ? runtimeError.code
    : [...new Set(failures.map((a) => code(a.errorMessage)))].join(', ');
  return Object.fromEntries(
    Object.values(categories).map((c) => [
      c.title,
      c.score === null ? `none (${unscored})` : Math.round(c.score * 100),
    ]),
  );
}

async function picture(browser) {
  const page = await browser.newPage();
  await page.setViewport(PICTURE);
  await page.goto(`${ORIGIN}/?scene=1&autoplay=1&seed=1`);
  await ready(page);
  await countdownDone(page);
  await sleep(4000);
  await page.screenshot({ path: screenshot });
  await page.close();
}

const { groups, total } = sizes();
for (const [group, g] of Object.entries(groups)) report(`size ${group}`, `${kib(g.raw)}, ${kib(g.sent)} sent`);
report('size total sent', kib(total));

// Served as a host serves it: compressed copies and cache headers.
const server = spawn('python3', [join(import.meta.dirname, '../../tools/serve-web.py'), '--port', String(PORT), site], {
  stdio: 'ignore',
  env: { ...process.env, SKYQUILL_SERVE_QUIET: '1' },
});
await sleep(800);
const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: ['--no-sandbox'] });
try {
  const budgets = { 1: null, 4: { fps: 57, p95: 20 }, 6: { fps: 50 } };
  for (const [throttling, budget] of Object.entries(budgets)) {
    const f = await playFrames(browser, Number(throttling));
    const at = `level one at ratio ${PHONE.deviceScaleFactor}, CPU ${throttling}x`;
    report(`${at}: fps`, f.fps.toFixed(1), budget && `at least ${budget.fps}`);
    report(`${at}: p95 frame`, ms(f.p95), budget && budget.p95 && `at most ${budget.p95} ms`);
    report(`${at}: median, longest frame`, `${ms(f.median)}, ${ms(f.longest)}`);
    report(`${at}: the page's drawing a frame`, ms(f.draw));
    report(`${at}: backing store at the end`, `${f.ratio.toFixed(2)} px a CSS px, ${f.changes} changes`);
  }
  const quick = await swipeFlaps(browser, 1);
  const slowed = await swipeFlaps(browser, 4);
  report(`quick swipe (${SWIPE_MOVES} moves ${SWIPE_STEP_MS} ms apart): flaps at CPU 1x`, quick);
  report('quick swipe: flaps at CPU 4x', slowed, `within one of 1x's ${quick}`);

  const { cold, warm } = await loads(browser);
  report('slow 4G cold load: first paint', ms(cold.firstPaint), 'at most 1500 ms');
  report('slow 4G cold load: game ready', ms(cold.ready), 'at most 4000 ms');
  report('slow 4G cold load: transferred', kib(cold.bytes), 'at most 700 KB');
  report('slow 4G warm load: game ready', ms(warm.ready), 'at most 500 ms');
  report('slow 4G warm load: transferred', kib(warm.bytes));

  if (lighthouseModules) {
    const scores = lighthouse();
    const wanted = { Performance: 90, Accessibility: 90, 'Best Practices': 100, SEO: 90 };
    for (const [name, least] of Object.entries(wanted))
      report(`Lighthouse ${name} (landscape phone)`, scores[name], `at least ${least}`);
  }
  if (screenshot) {
    await picture(browser);
    report('picture', screenshot);
  }
} finally {
  await browser.close();
  server.kill();
}
