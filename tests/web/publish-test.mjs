// The site as published, through tools/serve-web.py, in headless Chromium
// and, where it is installed, Firefox ESR:
//   node tests/web/publish-test.mjs SITE_FOLDER NODE_MODULES_FOLDER
// The server's compressed copies and cache headers, the paths it refuses,
// the loading screen, the font's characters, the service worker taking a new
// version, and a web advertisement network against a stand-in of its script.
// The last line is "N passed, N failed"; the exit code is 1 when any failed.
import { execFileSync, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  cpSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  symlinkSync,
  writeFileSync,
} from 'node:fs';
import { request } from 'node:http';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

const [site, modules] = process.argv.slice(2).map((p) => resolve(p));
const puppeteer = createRequire(modules + '/')('puppeteer-core');
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SERVER = join(root, 'tools', 'serve-web.py');
const MAKE_SITE = join(root, 'platform', 'web', 'page', 'make-site.mjs');
const STAND_IN = readFileSync(join(root, 'tests', 'web', 'ad-placement-stand-in.js'), 'utf8');
const AD_SCRIPT_HOST = 'pagead2.googlesyndication.com';

const PHONE = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const LOAD_TIMEOUT = 30000;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function check(condition, message) {
  if (!condition) throw new Error(message);
}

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

// ---- the server ---------------------------------------------------------------

async function serve(folder) {
  const port = await freePort();
  const server = spawn('python3', [SERVER, '--port', String(port), folder], {
    stdio: 'ignore',
    env: { ...process.env, SKYQUILL_SERVE_QUIET: '1' },
  });
  const origin = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; i++) {
    try {
      await fetch(origin + '/');
      return { origin, port, stop: () => stop(server) };
    } catch {
      await sleep(100);
    }
  }
  server.kill();
  throw new Error('tools/serve-web.py did not start');
}

function stop(server) {
  return new Promise((done) => {
    if (server.exitCode !== null) return done();
    server.once('exit', done);
    server.kill();
  });
}

async function withServer(folder, run) {
  const server = await serve(folder);
  try {
    return await run(server);
  } finally {
    await server.stop();
  }
}

// A raw request: the path goes as written, the body comes as sent.
function get(port, path, headers = {}) {
  return new Promise((done, fail) => {
    const sent = request({ host: '127.0.0.1', port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () =>
        done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }),
      );
    });
    sent.on('error', fail);
    sent.end();
  });
}

function decoded(response) {
  const encoding = response.headers['content-encoding'];
  if (encoding === 'br') return brotliDecompressSync(response.body);
  if (encoding === 'gzip') return gunzipSync(response.body);
  return response.body;
}

// ---- the site's files -----------------------------------------------------------

// The content-hashed name of one of the site's files ("skyquill.wasm").
function hashedName(folder, name) {
  const [stem, ext] = [name.slice(0, name.lastIndexOf('.')), name.slice(name.lastIndexOf('.'))];
  const found = readdirSync(folder).filter((file) => new RegExp(`^${stem}\\.[0-9a-f]{10}\\${ext}$`).test(file));
  check(found.length === 1, `${name} is not in the site once under a hashed name: ${found}`);
  return found[0];
}

function copyOfSite(into) {
  cpSync(site, into, { recursive: true });
  return into;
}

function tempFolder(name) {
  return mkdtempSync(join(tmpdir(), `skyquill-${name}-`));
}

// Every file of a new version but one script, whose bytes (and so its
// name) change: the page and the worker name the new file, the old is gone.
function deployNewVersion(folder, marker) {
  const script = hashedName(folder, 'canvas.js');
  const bytes = Buffer.concat([readFileSync(join(folder, script)), Buffer.from(`\n// ${marker}\n`)]);
  const renamed = `canvas.${createHash('sha256').update(bytes).digest('hex').slice(0, 10)}.js`;
  for (const old of [script, script + '.br', script + '.gz']) rmSync(join(folder, old), { force: true });
  writeFileSync(join(folder, renamed), bytes);
  const page = readFileSync(join(folder, 'index.html'), 'utf8')
    .split(script)
    .join(renamed)
    .replace('<head>', `<head>\n<meta name="skyquill-version" content="${marker}">`);
  writeFileSync(join(folder, 'index.html'), page);
  for (const old of ['index.html.br', 'index.html.gz']) rmSync(join(folder, old), { force: true });
  const worker = readFileSync(join(folder, 'sw.js'), 'utf8')
    .split(script)
    .join(renamed)
    .replace(/skyquill-[0-9a-f]+/, `skyquill-${marker}`);
  writeFileSync(join(folder, 'sw.js'), worker);
  for (const old of ['sw.js.br', 'sw.js.gz']) rmSync(join(folder, old), { force: true });
}

// A small site: three stand-in module files, one sprite, one text in the
// assets (×) and one in the code, built with the browser build's font.
class SiteFixture {
  constructor() {
    this.work = tempFolder('fixture');
    this.font = builtFrom('SKYQUILL_WEB_FONT');
    this.site = join(this.work, 'site');
    this.module = join(this.work, 'module');
    this.assets = join(this.work, 'assets');
    this.code = join(this.work, 'code');
    for (const folder of [this.module, join(this.assets, 'sprites'), this.code]) mkdirSync(folder, { recursive: true });
    for (const name of ['skyquill.js', 'skyquill.wasm', 'skyquill.data']) writeFileSync(join(this.module, name), name);
    writeFileSync(join(this.assets, 'sprites', 'dot.svg'), '<svg xmlns="http://www.w3.org/2000/svg"/>');
    writeFileSync(join(this.assets, 'texts.json'), JSON.stringify({ label: { text: 'Coins ×2' } }));
  }

  // What the build printed on failing, or '' when it built.
  build({ source = 'const char* kTitle = "Level 1";', settings = { ads: {} } }) {
    writeFileSync(join(this.code, 'Texts.cpp'), source);
    writeFileSync(join(this.assets, 'settings.json'), JSON.stringify(settings));
    try {
      execFileSync('node', [MAKE_SITE, this.site, this.module, this.assets, this.font, this.code], { stdio: 'pipe' });
      return '';
    } catch (error) {
      return String(error.stderr);
    }
  }

  remove() {
    rmSync(this.work, { recursive: true, force: true });
  }
}

// A setting of the browser build the site came from (its CMake cache).
function builtFrom(name) {
  const cache = readFileSync(join(root, 'build', 'web-build', 'CMakeCache.txt'), 'utf8');
  const line = cache.split('\n').find((l) => l.startsWith(name + ':'));
  check(line, `the browser build has no ${name}`);
  return line.slice(line.indexOf('=') + 1);
}

function codesInFont(path) {
  const dump = execFileSync('ttx', ['-q', '-t', 'cmap', '-o', '-', path], { encoding: 'utf8', maxBuffer: 1 << 28 });
  return new Set(Array.from(dump.matchAll(/<map code="0x([0-9a-f]+)"/g), (match) => parseInt(match[1], 16)));
}

// ---- a page of the game ------------------------------------------------------------

async function openPage(context, origin, query = '') {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(origin + '/' + query);
  return page;
}

async function waitReady(page) {
  await page.waitForFunction(() => window.skyquill && window.skyquill.ready(), { timeout: LOAD_TIMEOUT });
}

async function waitFor(page, test, what, timeout = LOAD_TIMEOUT) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (await test()) return;
    await sleep(100);
  }
  const errors = await page.evaluate(() => (window.skyquill ? window.skyquill.errors() : []));
  throw new Error(`timed out waiting for ${what}; page errors: ${JSON.stringify(errors.concat(page.errors))}`);
}

// A finger down and up again a few frames later (puppeteer's touchscreen
// speaks to both engines).
async function tapControl(page, call) {
  const where = await page.evaluate((c) => window.skyquill.locate(c), call);
  if (!where) throw new Error(`no visible control bound to ${call}`);
  await page.touchscreen.touchStart(where.x, where.y);
  await sleep(80);
  await page.touchscreen.touchEnd();
  await sleep(80);
}

const located = (page, call) => page.evaluate((c) => window.skyquill.locate(c), call);

// The texts the screen's labels show now.
function labelTexts(page) {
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
function pixel(page, point) {
  return page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('game');
    const ratio = canvas.width / innerWidth;
    return Array.from(canvas.getContext('2d').getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data);
  }, point);
}

const cacheKeys = (page) => page.evaluate(() => caches.keys());

// A page of a site whose configuration names the advertisement network; its
// script is the stand-in, and nothing leaves the machine.
async function openWithAdNetwork(context, origin, query) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  page.errors = [];
  page.outside = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.setRequestInterception(true);
  page.on('request', (sent) => {
    const url = new URL(sent.url());
    if (url.protocol === 'data:' || url.origin === origin) return sent.continue();
    page.outside.push(sent.url());
    if (url.host === AD_SCRIPT_HOST && url.pathname === '/pagead/js/adsbygoogle.js')
      return sent.respond({
        status: 200,
        contentType: 'text/javascript',
        headers: { 'Access-Control-Allow-Origin': '*' },
        body: STAND_IN,
      });
    return sent.abort();
  });
  await page.goto(origin + '/' + query);
  await waitReady(page);
  await waitFor(
    page,
    () => page.evaluate(() => window.adStandIn !== undefined && window.adStandIn.configs.length > 0),
    'the stand-in to load and be configured',
  );
  return page;
}

// The game's own site, built again with settings that name the network.
function siteWithAdNetwork(client) {
  const work = tempFolder('ads');
  const assets = join(work, 'assets');
  cpSync(join(root, 'assets'), assets, { recursive: true });
  const settings = JSON.parse(readFileSync(join(assets, 'settings.json'), 'utf8'));
  settings.ads.web = { client };
  writeFileSync(join(assets, 'settings.json'), JSON.stringify(settings));
  const folder = join(work, 'site');
  const sources = ['engine', 'game', 'app', 'platform'].map((name) => join(root, name));
  execFileSync(
    'node',
    [
      MAKE_SITE,
      folder,
      join(root, 'build', 'web-build', 'app', 'web'),
      assets,
      builtFrom('SKYQUILL_WEB_FONT'),
      ...sources,
    ],
    { stdio: 'pipe' },
  );
  return folder;
}

async function offerReward(page) {
  await tapControl(page, 'MenuController.OnAdsPlayClick');
  await sleep(200);
  await tapControl(page, 'AdsController.DisplayRewardedVideoAd');
}

// ---- the cases -----------------------------------------------------------------------

const cases = [
  [
    'the server sends the brotli or gzip copy a browser accepts, or the file itself, with its cache policy',
    async () => {
      const wasm = '/' + hashedName(site, 'skyquill.wasm');
      const data = '/' + hashedName(site, 'skyquill.data');
      const font = '/' + hashedName(site, 'font.woff2');
      const immutable = 'public, max-age=31536000, immutable';
      const table = [
        // path, Accept-Encoding, the encoding sent, the cache policy, the file it holds
        [wasm, 'gzip, deflate, br', 'br', immutable, wasm],
        [wasm, 'gzip', 'gzip', immutable, wasm],
        [wasm, 'br;q=0, gzip', 'gzip', immutable, wasm],
        [wasm, '', undefined, immutable, wasm],
        [data, 'br', 'br', immutable, data],
        [font, 'br, gzip', undefined, immutable, font],
        ['/', 'br', 'br', 'no-cache', '/index.html'],
        ['/index.html?scene=1', 'gzip', 'gzip', 'no-cache', '/index.html'],
        ['/sw.js', 'br', 'br', 'no-cache', '/sw.js'],
        ['/manifest.webmanifest', 'identity', undefined, 'no-cache', '/manifest.webmanifest'],
        ['/icon-192.png', 'br', undefined, 'no-cache', '/icon-192.png'],
      ];
      await withServer(site, async ({ port }) => {
        for (const [path, accept, encoding, cache, file] of table) {
          const response = await get(port, path, { 'Accept-Encoding': accept });
          const what = `${path} with "${accept}"`;
          check(response.status === 200, `${what}: status ${response.status}`);
          check(
            response.headers['content-encoding'] === encoding,
            `${what}: sent ${response.headers['content-encoding']}`,
          );
          check(
            response.headers['cache-control'] === cache,
            `${what}: Cache-Control ${response.headers['cache-control']}`,
          );
          check(response.headers.vary === 'Accept-Encoding', `${what}: Vary ${response.headers.vary}`);
          check(decoded(response).equals(readFileSync(join(site, file))), `${what}: not the bytes of ${file}`);
        }
        const first = await get(port, wasm, { 'Accept-Encoding': 'br' });
        check(first.headers['content-type'] === 'application/wasm', `the module is ${first.headers['content-type']}`);
        const again = await get(port, '/', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
        check(again.status === 200, 'another file\'s ETag made the page "not modified"');
        const page = await get(port, '/', { 'Accept-Encoding': 'br' });
        const revalidated = await get(port, '/', { 'Accept-Encoding': 'br', 'If-None-Match': page.headers.etag });
        check(
          revalidated.status === 304 && revalidated.body.length === 0,
          `revalidating the page: ${revalidated.status}`,
        );
      });
    },
  ],

  [
    'the server refuses every path out of the site, written plainly, encoded or through a link',
    async () => {
      const outside = tempFolder('outside');
      const secret = 'not part of the site';
      writeFileSync(join(outside, 'secret.txt'), secret);
      const served = copyOfSite(join(outside, 'site'));
      symlinkSync(join(outside, 'secret.txt'), join(served, 'linked.txt'));
      symlinkSync(outside, join(served, 'linked'));
      writeFileSync(join(served, 'kept.txt'), 'in the site');
      symlinkSync(join(served, 'kept.txt'), join(served, 'inner-link.txt'));
      const refused = [
        '/../secret.txt',
        '/%2e%2e/secret.txt',
        '/%2E%2E/secret.txt',
        '/..%2fsecret.txt',
        '/%2e%2e%2fsecret.txt',
        '/..%5csecret.txt',
        '/assets/../../secret.txt',
        '/./../secret.txt',
        '/%252e%252e/secret.txt',
        `/${outside}/secret.txt`,
        `//${outside.slice(1)}/secret.txt`,
        '/linked.txt',
        '/linked/secret.txt',
        '/index.html%00.txt',
        '/kept.txt.',
        'secret.txt',
      ];
      await withServer(served, async ({ port }) => {
        for (const path of refused) {
          const response = await get(port, path);
          check(response.status === 404, `${path}: status ${response.status}`);
          check(!response.body.toString().includes(secret), `${path}: the file outside the site came back`);
        }
        const inner = await get(port, '/inner-link.txt');
        check(inner.status === 200 && inner.body.toString() === 'in the site', 'a link within the site is not served');
      });
      rmSync(outside, { recursive: true, force: true });
    },
  ],

  [
    'the page paints its loading screen while the module is on its way, counts up, then gives way to the game',
    async ({ context }) => {
      const wasm = '/' + hashedName(site, 'skyquill.wasm');
      await withServer(site, async ({ origin }) => {
        const page = await context.newPage();
        await page.setViewport(PHONE);
        const requests = [];
        const encodings = new Map();
        let releaseModule;
        const moduleHeld = new Promise((release) => (releaseModule = release));
        await page.setRequestInterception(true);
        page.on('request', async (sent) => {
          const url = new URL(sent.url());
          if (url.protocol !== 'data:') requests.push(url.pathname);
          if (url.pathname === wasm) await moduleHeld;
          sent.continue();
        });
        page.on('response', (response) =>
          encodings.set(new URL(response.url()).pathname, response.headers()['content-encoding']),
        );
        await page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
        const loadingState = () =>
          page.evaluate(() => {
            const screen = document.getElementById('loading');
            return {
              ready: Boolean(window.skyquill && window.skyquill.ready()),
              shown: screen !== null && !screen.hidden && getComputedStyle(screen).display !== 'none',
              painted: performance.getEntriesByName('first-contentful-paint').length > 0,
              percent: screen ? Number(screen.getAttribute('aria-valuenow')) : -1,
            };
          });
        // Everything but the module arrives: the bar stands part way.
        const seen = [];
        await waitFor(
          page,
          async () => {
            seen.push(await loadingState());
            const { shown, painted, percent } = seen.at(-1);
            return shown && painted && percent > 0;
          },
          'the loading screen painted and counting while the module is held back',
        );
        check(!seen.at(-1).ready && seen.at(-1).percent < 100, `with no module: ${JSON.stringify(seen.at(-1))}`);
        releaseModule();
        await waitFor(
          page,
          async () => {
            seen.push(await loadingState());
            return seen.at(-1).ready;
          },
          'the game once the module has come',
        );
        const percents = seen.filter((state) => !state.ready).map((state) => state.percent);
        check(
          percents.every((p, i) => i === 0 || p >= percents[i - 1]),
          `the bar went back: ${percents.join(',')}`,
        );
        await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: LOAD_TIMEOUT });
        check(encodings.get(wasm) === 'br', `the module came as ${encodings.get(wasm)}`);
        check(
          requests.filter((path) => path.includes('sprites')).length === 1 &&
            !requests.some((p) => p.endsWith('.svg') && p !== '/icon.svg'),
          `the sprites did not come in one request: ${requests.join(' ')}`,
        );
        check(
          requests.filter((path) => path === wasm).length === 1,
          `the module was asked for more than once: ${requests.join(' ')}`,
        );
        await page.close();
      });
    },
  ],

  [
    "every character of the texts the game shows is in the page's font",
    async ({ context }) => {
      const codes = codesInFont(join(site, hashedName(site, 'font.woff2')));
      await withServer(site, async ({ origin }) => {
        const texts = [];
        for (const query of ['', '?scene=1', '?scene=2', '?scene=3']) {
          const page = await openPage(context, origin, query);
          await waitReady(page);
          await sleep(300);
          texts.push(...(await labelTexts(page)));
          await page.close();
        }
        check(texts.length > 10, `too few texts read: ${JSON.stringify(texts)}`);
        const missing = new Set();
        for (const text of texts)
          for (const c of text) if (c.codePointAt(0) >= 0x20 && !codes.has(c.codePointAt(0))) missing.add(c);
        check(missing.size === 0, `the font lacks ${[...missing].map((c) => JSON.stringify(c)).join(' ')}`);
      });
    },
  ],

  [
    "the site is not built when a text uses a character its font lacks, and is built with the text's characters",
    async () => {
      const fixture = new SiteFixture();
      const table = [
        // a text in the code, the build's complaint
        ['const char* kTitle = "Level 1";', ''],
        ['const char* kPrivate = "\u{E000} a glyph no font here draws";', 'no glyph for U+E000'],
        ['const char* kSign = "\u{4E2D} is no letter of this font";', 'no glyph for U+4E2D'],
        ['const char* kEscaped = "\\u4E2D, written as an escape";', 'no glyph for U+4E2D'],
        ['const char* kBytes = "\\xe4\\xb8\\xad, as UTF-8 bytes";', 'no glyph for U+4E2D'],
        ['const char* kTimes = "\\u00d7 is in the font";', ''],
      ];
      for (const [source, complaint] of table) {
        const error = fixture.build({ source });
        check(
          complaint ? error.includes(complaint) : error === '',
          `${source}: the build said ${JSON.stringify(error)}`,
        );
      }
      fixture.build({ source: table[0][0] });
      const kept = codesInFont(join(fixture.site, hashedName(fixture.site, 'font.woff2')));
      check(kept.has(0xd7) && kept.has(0x41), 'the subset lacks × from the assets or A');
      check(!kept.has(0xe9) && codesInFont(fixture.font).has(0xe9), 'the subset keeps é, which no text uses');
      fixture.remove();
    },
  ],

  [
    'the settings name the web advertisement network in the page, or the build says what is wrong',
    async () => {
      const fixture = new SiteFixture();
      const table = [
        // the settings' "ads", the page's block, the build's complaint
        [{ gameId: '1' }, 'null', ''],
        [{ web: { client: 'ca-pub-12345' } }, '{"client":"ca-pub-12345","test":false}', ''],
        [{ web: { client: 'ca-pub-12345', test: true } }, '{"client":"ca-pub-12345","test":true}', ''],
        [{ web: { client: 'pub-12345' } }, null, 'is not a publisher id'],
        [{ web: { client: 'ca-pub-12345"><script>' } }, null, 'is not a publisher id'],
        [{ web: { client: 'ca-pub-12345', test: 'yes' } }, null, 'is not true or false'],
      ];
      for (const [ads, block, complaint] of table) {
        const error = fixture.build({ settings: { ads } });
        const what = JSON.stringify(ads);
        check(complaint ? error.includes(complaint) : error === '', `${what}: the build said ${JSON.stringify(error)}`);
        if (block === null) continue;
        const page = readFileSync(join(fixture.site, 'index.html'), 'utf8');
        check(page.includes(`id="ad-network">${block}</script>`), `${what}: the page's block is not ${block}`);
      }
      fixture.remove();
    },
  ],

  [
    'the service worker takes a new version: the start after a deploy brings it, and the old files go',
    async ({ context }) => {
      const deployed = join(tempFolder('deploy'), 'site');
      copyOfSite(deployed);
      await withServer(deployed, async ({ origin }) => {
        const page = await openPage(context, origin);
        await waitReady(page);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: LOAD_TIMEOUT });
        const first = await cacheKeys(page);
        check(first.length === 1, `caches after the first visit: ${first}`);

        rmSync(deployed, { recursive: true, force: true });
        copyOfSite(deployed);
        deployNewVersion(deployed, 'second');
        await page.reload();
        await waitReady(page);
        await waitFor(
          page,
          async () => JSON.stringify(await cacheKeys(page)) === JSON.stringify(['skyquill-second']),
          'the new version to take over',
        );

        await page.reload();
        await waitReady(page);
        const version = await page.evaluate(() => {
          const meta = document.querySelector('meta[name="skyquill-version"]');
          return meta ? meta.content : null;
        });
        check(version === 'second', `the start after the deploy is version ${version}`);
        check(page.errors.length === 0, `page errors: ${page.errors}`);
        const scripts = await page.evaluate(() => Array.from(document.scripts, (s) => s.src).filter(Boolean));
        check(
          scripts.every((src) => existsSync(join(deployed, new URL(src).pathname))),
          `the page asks for files the new version does not have: ${scripts}`,
        );
        await page.close();
      });
      rmSync(dirname(deployed), { recursive: true, force: true });
    },
  ],

  [
    'a web advertisement network the page names shows the reward, through the stand-in of its script',
    async ({ context }) => {
      const folder = siteWithAdNetwork('ca-pub-1234567890');
      await withServer(folder, async ({ origin }) => {
        const page = await openWithAdNetwork(context, origin, '?fast=1');
        const sound = () => page.evaluate(() => window.skyquill.audio().state);
        await offerReward(page);
        // An engine may keep sound off in a page without a real user: then it stays off.
        const soundBefore = await sound();
        await waitFor(page, () => page.evaluate(() => window.adStandIn.showing !== null), 'the rewarded advertisement');
        const standIn = await page.evaluate(() => ({
          script: window.adStandIn.script,
          showing: window.adStandIn.showing,
        }));
        check(standIn.showing.type === 'reward', `the break was ${standIn.showing.type}`);
        const placement = await page.evaluate(() => window.skyquill.get('AdsController.rewardedAdPlacementID'));
        check(standIn.showing.name === placement, `the break is named ${standIn.showing.name}, not ${placement}`);
        check(
          standIn.script.client === 'ca-pub-1234567890' && standIn.script.src.includes('client=ca-pub-1234567890'),
          `the script was asked for as ${JSON.stringify(standIn.script)}`,
        );
        check(
          (await sound()) !== 'running',
          `the game's sound plays on over the advertisement (${soundBefore} before)`,
        );
        await sleep(300);
        const centre = await pixel(page, { x: PHONE.width / 2, y: PHONE.height / 2 });
        check(!centre.slice(0, 3).every((c) => c < 40), `the built-in card shows as well: ${centre}`);
        await page.evaluate(() => window.adStandIn.end('viewed'));
        await waitFor(
          page,
          async () => (await located(page, 'MenuController.OnAdsCollectBoardClicked')) !== null,
          'the reward board',
        );
        if (soundBefore === 'running')
          await waitFor(page, async () => (await sound()) === 'running', 'the sound back after the advertisement');
        check(
          page.outside.every((url) => new URL(url).host === AD_SCRIPT_HOST),
          `requests left the machine: ${page.outside}`,
        );
        await page.close();
      });
      rmSync(dirname(folder), { recursive: true, force: true });
    },
  ],

  [
    'an advertisement closed early or not there pays nothing, and the next offer can still be watched',
    async ({ context }) => {
      const folder = siteWithAdNetwork('ca-pub-1234567890');
      await withServer(folder, async ({ origin }) => {
        const page = await openWithAdNetwork(context, origin, '?fast=1');
        const table = [
          // what the network does, how the stand-in ends the break
          ['closed early', true, 'dismissed'],
          ['none to show', false, 'notReady'],
        ];
        for (const [what, available, status] of table) {
          await page.evaluate((a) => (window.adStandIn.available = a), available);
          const before = await page.evaluate(() => window.adStandIn.breaks.length);
          await offerReward(page);
          if (available) {
            await waitFor(
              page,
              () => page.evaluate(() => window.adStandIn.showing !== null),
              `${what}: the advertisement`,
            );
            await page.evaluate((s) => window.adStandIn.end(s), status);
          }
          await waitFor(
            page,
            () => page.evaluate((n) => window.adStandIn.breaks.length > n, before),
            `${what}: the break's end`,
          );
          const ended = await page.evaluate(() => window.adStandIn.breaks.at(-1));
          check(ended.status === status, `${what}: the break ended ${ended.status}`);
          await sleep(500);
          check(
            (await located(page, 'MenuController.OnAdsCollectBoardClicked')) === null,
            `${what}: the reward was paid`,
          );
          if (await located(page, 'MenuController.OnCancelClicked'))
            await tapControl(page, 'MenuController.OnCancelClicked');
        }
        await page.evaluate(() => (window.adStandIn.available = true));
        await offerReward(page);
        await waitFor(
          page,
          () => page.evaluate(() => window.adStandIn.showing !== null),
          'the advertisement after the two',
        );
        await page.evaluate(() => window.adStandIn.end('viewed'));
        await waitFor(
          page,
          async () => (await located(page, 'MenuController.OnAdsCollectBoardClicked')) !== null,
          'the reward board',
        );
        await page.close();
      });
      rmSync(dirname(folder), { recursive: true, force: true });
    },
  ],

  [
    'without a network named the page asks no other site for anything and the built-in card shows',
    async ({ context }) => {
      await withServer(site, async ({ origin }) => {
        const page = await context.newPage();
        await page.setViewport(PHONE);
        const outside = [];
        page.on('request', (sent) => {
          const url = new URL(sent.url());
          if (url.protocol !== 'data:' && url.origin !== origin) outside.push(sent.url());
        });
        await page.goto(origin + '/?fast=1');
        await waitReady(page);
        check((await page.evaluate(() => window.Skyquill.ads)) === null, 'the page names a network by default');
        await tapControl(page, 'MenuController.OnAdsPlayClick');
        await sleep(200);
        await tapControl(page, 'AdsController.DisplayRewardedVideoAd');
        await waitFor(
          page,
          async () => (await located(page, 'MenuController.OnAdsCollectBoardClicked')) !== null,
          "the card's reward board",
        );
        check(outside.length === 0, `asked other sites: ${outside}`);
        await page.close();
      });
    },
  ],
];

// ---- the run -------------------------------------------------------------------------

// Debian's Chromium, and Firefox ESR where it is installed.
const ENGINES = [
  ['chromium', { executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] }],
  ['firefox', { browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr' }],
].filter(([, options]) => existsSync(options.executablePath));
const only = process.env.WEB_TEST_FILTER;
let passed = 0;
let failed = 0;

async function runCase(name, run, context) {
  const started = Date.now();
  try {
    await run({ context });
    passed++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}

const chosen = cases.filter(([name]) => !only || name.includes(only));
// A case that takes no browser runs once.
for (const [name, run] of chosen.filter(([, run]) => run.length === 0)) await runCase(name, run, null);
for (const [engine, options] of ENGINES) {
  const browser = await puppeteer.launch({ headless: true, ...options });
  try {
    for (const [name, run] of chosen.filter(([, run]) => run.length > 0)) {
      const context = await browser.createBrowserContext();
      await runCase(`${engine}: ${name}`, run, context);
      await context.close();
    }
  } finally {
    await browser.close();
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
