// The share dialog as a player sees it, drawn by the browser build (the same
// dialog as the desktop's): node docs/screenshots/share.mjs SITE NODE_MODULES OUT.png
// after `make web web-test-deps` (make web-bench's modules folder is build/web-test/node_modules).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
const require = createRequire(import.meta.url);
const [site, modules, out] = process.argv.slice(2);
const puppeteer = require(`${modules}/puppeteer-core`);
const sleep = (ms) => new Promise((d) => setTimeout(d, ms));
const server = spawn('python3', ['-m', 'http.server', '8799', '--bind', '127.0.0.1', '--directory', site], {
  stdio: 'ignore',
});
await sleep(800);
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox'],
});
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 720, isMobile: true, hasTouch: true, deviceScaleFactor: 1.5 });
await page.goto('http://127.0.0.1:8799/');
await page.waitForFunction(() => window.skyquill && window.skyquill.ready(), { timeout: 30000 });
const cdp = await page.createCDPSession();
async function tapAt(p) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...p, id: 1 }] });
  await sleep(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(80);
}
async function tapControl(call) {
  const where = await page.evaluate((c) => window.skyquill.locate(c), call);
  if (!where) throw new Error('no ' + call);
  await tapAt(where);
}
await sleep(500);
await tapControl('MenuController.OnShareClicked');
await sleep(400);
await tapControl('FacebookController.ShareLinkButton');
await sleep(600);
await page.screenshot({ path: out });
await browser.close();
server.kill();
