// The browser build's figures, printed, never judged here:
//   node bench/web/measure.mjs SITE NODE_MODULES [SCREENSHOT.png]
// the site's size gzipped, the first frame after navigation, the frame
// times of a level played by the built-in player in headless Chromium, and
// (with a file name) a phone-sized picture of that level.
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, relative, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const [site, modules, screenshot] = process.argv.slice(2).map((p) => p && resolve(p));
const puppeteer = createRequire(modules + '/')('puppeteer-core');
const PHONE = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const PORT = 8791;
const LEVEL_SECONDS = 12;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function filesUnder(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

function sizes() {
  const groups = {};
  for (const path of filesUnder(site)) {
    const name = relative(site, path);
    const group = name.startsWith('assets/') ? 'sprites' : name.split('.').pop();
    const bytes = readFileSync(path);
    groups[group] = groups[group] || { raw: 0, gzip: 0 };
    groups[group].raw += bytes.length;
    groups[group].gzip += gzipSync(bytes, { level: 9 }).length;
  }
  const total = Object.values(groups).reduce((sum, g) => sum + g.gzip, 0);
  return { groups, total };
}

const kib = (bytes) => (bytes / 1024).toFixed(0) + ' KiB';
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) * p)];

const { groups, total } = sizes();
for (const [group, g] of Object.entries(groups)) console.log(`size ${group}: ${kib(g.raw)}, ${kib(g.gzip)} gzipped`);
console.log(`size total gzipped: ${kib(total)}`);

const server = spawn('python3', ['-m', 'http.server', String(PORT), '--bind', '127.0.0.1', '--directory', site], {
  stdio: 'ignore',
});
await sleep(800);
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
try {
  const firsts = [];
  for (let i = 0; i < 3; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    await page.goto(`http://127.0.0.1:${PORT}/`);
    await page.waitForFunction(() => window.skyquill && window.skyquill.ready());
    firsts.push(await page.evaluate(() => window.skyquill.stats().firstFrameMs));
    await context.close();
  }
  console.log(`first frame after navigation: ${firsts.map((ms) => ms.toFixed(0) + ' ms').join(', ')}`);

  const page = await browser.newPage();
  await page.setViewport(PHONE);
  await page.goto(`http://127.0.0.1:${PORT}/?scene=1&autoplay=1&seed=1`);
  await page.waitForFunction(() => window.skyquill && window.skyquill.ready());
  const before = await page.evaluate(() => window.skyquill.stats());
  await sleep(LEVEL_SECONDS * 1000);
  const after = await page.evaluate(() => window.skyquill.stats());
  console.log(`drawing: ${((after.drawMs - before.drawMs) / (after.frames - before.frames)).toFixed(1)} ms a frame`);
  const times = (await page.evaluate(() => window.skyquill.stats().frameTimes)).slice(-LEVEL_SECONDS * 50);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  console.log(
    `level one, built-in player: ${(1000 / mean).toFixed(1)} fps over ${times.length} frames; ` +
      `frame time median ${percentile(times, 0.5).toFixed(1)} ms, 95% ${percentile(times, 0.95).toFixed(1)} ms, ` +
      `worst ${Math.max(...times).toFixed(1)} ms`,
  );
  if (screenshot) {
    await page.screenshot({ path: screenshot });
    console.log(`picture: ${screenshot}`);
  }
} finally {
  await browser.close();
  server.kill();
}
