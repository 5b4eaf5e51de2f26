// Puts the site together: node make-site.mjs SITE MODULE_DIR SPRITES_DIR FONT
// The page's files, the module (skyquill.js, .wasm, .data), the sprites with
// their list, the font, and the service worker with every file to keep.
import { createHash } from 'node:crypto';
import { copyFileSync, cpSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const [site, moduleDir, spritesDir, font] = process.argv.slice(2);
if (!font) {
  console.error('usage: node make-site.mjs SITE MODULE_DIR SPRITES_DIR FONT');
  process.exit(2);
}
const pageDir = dirname(fileURLToPath(import.meta.url));
const notServed = new Set(['make-site.mjs', 'sw.js']);

function filesUnder(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });
for (const name of readdirSync(pageDir)) {
  if (!notServed.has(name)) copyFileSync(join(pageDir, name), join(site, name));
}
for (const name of ['skyquill.js', 'skyquill.wasm', 'skyquill.data'])
  copyFileSync(join(moduleDir, name), join(site, name));
copyFileSync(font, join(site, 'DejaVuSans.ttf'));
cpSync(spritesDir, join(site, 'assets', 'sprites'), { recursive: true });
const sprites = filesUnder(join(site, 'assets', 'sprites'))
  .filter((path) => path.endsWith('.svg'))
  .map((path) =>
    relative(join(site, 'assets', 'sprites'), path)
      .replace(/\\/g, '/')
      .replace(/\.svg$/, ''),
  )
  .sort();
writeFileSync(join(site, 'sprites.json'), JSON.stringify(sprites));

const served = filesUnder(site)
  .map((path) => relative(site, path).replace(/\\/g, '/'))
  .sort();
const version = createHash('sha256');
for (const path of served) version.update(path).update(readFileSync(join(site, path)));
function fillIn(text, placeholder, value) {
  if (!text.includes(placeholder)) throw new Error(`sw.js has no ${placeholder} to fill in`);
  return text.replace(placeholder, () => value);
}
let worker = readFileSync(join(pageDir, 'sw.js'), 'utf8');
worker = fillIn(worker, '@VERSION@', version.digest('hex').slice(0, 16));
worker = fillIn(worker, "'@FILES@'", JSON.stringify(['./', ...served]));
writeFileSync(join(site, 'sw.js'), worker);
const bytes = served.reduce((sum, path) => sum + statSync(join(site, path)).size, 0);
console.log(`site: ${served.length + 1} files, ${(bytes / 1024).toFixed(0)} KiB in ${site}`);
