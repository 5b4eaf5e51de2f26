// Puts the site together:
//   node make-site.mjs SITE MODULE_DIR ASSETS_DIR FONT SOURCE_DIR...
// The module (skyquill.js, .wasm, .data), the page's scripts, the sprites in
// one bundle and the font cut down to the characters the game's texts use
// get content-hashed names, so a host may keep them forever; the page, the
// manifest, the icons and the service worker keep their names and are asked
// for again. Every file that shrinks gets a brotli and a gzip copy beside it.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, extname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

const pageDir = dirname(fileURLToPath(import.meta.url));
const [site, moduleDir, assetsDir, font, ...sourceDirs] = process.argv.slice(2);
if (!sourceDirs.length) {
  console.error('usage: node make-site.mjs SITE MODULE_DIR ASSETS_DIR FONT SOURCE_DIR...');
  process.exit(2);
}

const HASH_LENGTH = 10;
const PAGE_SCRIPTS = ['canvas.js', 'sound.js', 'storage.js', 'page.js', 'ads.js'];
const MODULE_FILES = ['skyquill.js', 'skyquill.wasm', 'skyquill.data'];
// Rendered from icon.svg (and its full-bleed form for masks) at build time.
const ICONS = [
  ['icon.svg', 'icon-192.png', 192],
  ['icon.svg', 'icon-512.png', 512],
  ['icon-maskable.svg', 'icon-maskable-512.png', 512],
  ['icon.svg', 'apple-touch-icon.png', 180],
];
const COMPRESSED = new Set(['.html', '.js', '.json', '.wasm', '.data', '.svg', '.webmanifest']);

function filesUnder(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

const slashed = (path) => path.replace(/\\/g, '/');

// name.0123456789.ext: the name changes whenever the bytes do.
function writeHashed(name, bytes) {
  const hash = createHash('sha256').update(bytes).digest('hex').slice(0, HASH_LENGTH);
  const ext = extname(name);
  const hashed = `${basename(name, ext)}.${hash}${ext}`;
  writeFileSync(join(site, hashed), bytes);
  return hashed;
}

// Every sprite's SVG text by its name (its path under sprites/, no .svg).
function spriteBundle() {
  const folder = join(assetsDir, 'sprites');
  const bundle = {};
  for (const path of filesUnder(folder)
    .filter((p) => p.endsWith('.svg'))
    .sort())
    bundle[slashed(relative(folder, path)).replace(/\.svg$/, '')] = readFileSync(path, 'utf8');
  return JSON.stringify(bundle);
}

// ---- the font: only the characters some text can show -----------------------

function jsonStrings(value, into) {
  if (typeof value === 'string') into.push(value);
  else if (value && typeof value === 'object') for (const item of Object.values(value)) jsonStrings(item, into);
  return into;
}

// A literal's text as the program holds it: \u, \U and runs of \x (UTF-8
// bytes) decoded; the other escapes are ASCII, which the font keeps anyway.
function unescaped(literal) {
  return literal
    .replace(/\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})/g, (_, four, eight) =>
      String.fromCodePoint(parseInt(four || eight, 16)),
    )
    .replace(/(?:\\x[0-9a-fA-F]{2})+/g, (run) =>
      Buffer.from(
        run
          .split('\\x')
          .slice(1)
          .map((hex) => parseInt(hex, 16)),
      ).toString('utf8'),
    );
}

// The texts of the code's string literals.
function literals(source) {
  return Array.from(source.matchAll(/"((?:[^"\\\n]|\\.)*)"/g), (match) => unescaped(match[1]));
}

function textsOfTheGame() {
  const texts = [];
  for (const path of filesUnder(assetsDir).filter((p) => p.endsWith('.json')))
    jsonStrings(JSON.parse(readFileSync(path, 'utf8')), texts);
  for (const folder of sourceDirs)
    for (const path of filesUnder(folder).filter((p) => /\.(cpp|h)$/.test(p)))
      texts.push(...literals(readFileSync(path, 'utf8')));
  return texts;
}

// Printable ASCII always (numbers, scores, typed-in names), then every
// character of every text; controls and line breaks draw nothing.
function charactersToKeep() {
  const kept = new Set();
  for (let code = 0x20; code < 0x7f; code++) kept.add(code);
  for (const text of textsOfTheGame())
    for (const character of text) {
      const code = character.codePointAt(0);
      if (code >= 0x20 && code !== 0x7f) kept.add(code);
    }
  return [...kept].sort((a, b) => a - b);
}

function codesInFont(path) {
  const dump = execFileSync('ttx', ['-q', '-t', 'cmap', '-o', '-', path], { encoding: 'utf8', maxBuffer: 1 << 28 });
  return new Set(Array.from(dump.matchAll(/<map code="0x([0-9a-f]+)"/g), (match) => parseInt(match[1], 16)));
}

// A text whose character the font lacks would show a box: the build stops.
function subsetFont(work) {
  const codes = charactersToKeep();
  const unicodes = codes.map((code) => code.toString(16)).join(',');
  const output = join(work, 'font.woff2');
  execFileSync('pyftsubset', [
    font,
    `--unicodes=${unicodes}`,
    '--flavor=woff2',
    '--layout-features=*',
    '--drop-tables+=FFTM',
    `--output-file=${output}`,
  ]);
  const present = codesInFont(output);
  const missing = codes.filter((code) => !present.has(code));
  if (missing.length) {
    const shown = missing.map((code) => `U+${code.toString(16).toUpperCase().padStart(4, '0')}`).join(' ');
    throw new Error(`${font} has no glyph for ${shown}, which the game's texts use`);
  }
  return readFileSync(output);
}

function renderIcons() {
  for (const [source, name, size] of ICONS)
    execFileSync('rsvg-convert', [
      '-w',
      String(size),
      '-h',
      String(size),
      '-o',
      join(site, name),
      join(pageDir, source),
    ]);
}

// ---- the page, the manifest and the service worker -----------------------------

function fillIn(text, placeholder, value, file) {
  if (!text.includes(placeholder)) throw new Error(`${file} has no ${placeholder} to fill in`);
  return text.split(placeholder).join(value);
}

// The settings' "ads": {"web": {"client": "ca-pub-...", "test": false}}
// names a web advertisement network for the page (ads.js); without it, the
// page shows the game's own card.
const AD_NETWORK_BLOCK = (json) => `<script type="application/json" id="ad-network">${json}</script>`;

function adNetwork() {
  const settings = JSON.parse(readFileSync(join(assetsDir, 'settings.json'), 'utf8'));
  const web = settings.ads && settings.ads.web;
  if (web === undefined || web === null) return null;
  if (typeof web.client !== 'string' || !/^ca-pub-[0-9]+$/.test(web.client))
    throw new Error('settings.json: "ads.web.client" is not a publisher id (ca-pub-<digits>)');
  if (web.test !== undefined && typeof web.test !== 'boolean')
    throw new Error('settings.json: "ads.web.test" is not true or false');
  return { client: web.client, test: web.test === true };
}

// The loader goes inside the page, so the loading screen needs no request;
// the scripts and the font go by their hashed names.
function writePage(names, sizes) {
  let page = readFileSync(join(pageDir, 'index.html'), 'utf8');
  const loader = fillIn(
    readFileSync(join(pageDir, 'loader.js'), 'utf8'),
    "'@SITE@'",
    JSON.stringify({ files: names, sizes }),
    'loader.js',
  );
  page = fillIn(page, '<script src="loader.js"></script>', `<script>\n${loader}</script>`, 'index.html');
  for (const name of [...PAGE_SCRIPTS, 'skyquill.js', 'font.woff2'])
    page = fillIn(page, `"${name}"`, `"${names[name]}"`, 'index.html');
  page = fillIn(page, AD_NETWORK_BLOCK('null'), AD_NETWORK_BLOCK(JSON.stringify(adNetwork())), 'index.html');
  writeFileSync(join(site, 'index.html'), page);
}

function writeWorker(served) {
  const version = createHash('sha256');
  for (const path of served) version.update(path).update(readFileSync(join(site, path)));
  let worker = readFileSync(join(pageDir, 'sw.js'), 'utf8');
  worker = fillIn(worker, '@VERSION@', version.digest('hex').slice(0, 16), 'sw.js');
  worker = fillIn(worker, "'@FILES@'", JSON.stringify(['./', ...served]), 'sw.js');
  writeFileSync(join(site, 'sw.js'), worker);
}

// Kept only where it saves bytes; the server picks one by Accept-Encoding.
function precompress(path) {
  if (!COMPRESSED.has(extname(path))) return;
  const bytes = readFileSync(path);
  const brotli = brotliCompressSync(bytes, {
    params: { [zlib.BROTLI_PARAM_QUALITY]: zlib.BROTLI_MAX_QUALITY, [zlib.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  const gzip = gzipSync(bytes, { level: 9 });
  if (brotli.length < bytes.length) writeFileSync(path + '.br', brotli);
  if (gzip.length < bytes.length) writeFileSync(path + '.gz', gzip);
}

// ---- the site ---------------------------------------------------------------------

rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });
const work = mkdtempSync(join(tmpdir(), 'skyquill-site-'));
try {
  const names = {};
  const sizes = {};
  const hashed = (name, bytes) => {
    names[name] = writeHashed(name, bytes);
    sizes[name] = bytes.length;
  };
  for (const name of MODULE_FILES) hashed(name, readFileSync(join(moduleDir, name)));
  for (const name of PAGE_SCRIPTS) hashed(name, readFileSync(join(pageDir, name)));
  hashed('sprites.json', Buffer.from(spriteBundle()));
  hashed('font.woff2', subsetFont(work));
  for (const name of ['manifest.webmanifest', 'icon.svg']) copyFileSync(join(pageDir, name), join(site, name));
  renderIcons();
  writePage(names, sizes);
  const served = filesUnder(site)
    .map((path) => slashed(relative(site, path)))
    .sort();
  writeWorker(served);
  for (const path of filesUnder(site)) precompress(path);
  const bytes = served.reduce((sum, path) => sum + readFileSync(join(site, path)).length, 0);
  console.log(`site: ${served.length + 1} files, ${(bytes / 1024).toFixed(0)} KiB in ${site}`);
} finally {
  rmSync(work, { recursive: true, force: true });
}
