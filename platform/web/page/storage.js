// The preference store's file lives in the module's memory; the page fills it
// from localStorage (one key) before the game starts. After a frame that
// saved, only the keys this page changed go to localStorage, over what is
// stored there now, so two pages of the game keep each other's progress; a
// write from another page comes into the file, and the game reads it again.
'use strict';

self.Skyquill = self.Skyquill || {};

Skyquill.StoredPrefs = function (FS, folder, file, readAgain) {
  const PREFS_KEY = 'skyquill.prefs';
  const UNREADABLE_PREFS_KEY = 'skyquill.prefs.unreadable';
  // The game's own file is a few hundred bytes; the game reads no more than this.
  const LARGEST_VALUE = 1 << 20;
  // Larger bad values are dropped rather than kept, so keeping one never fills the quota.
  const LARGEST_KEPT_ASIDE = 64 << 10;
  const INT_MIN = -(2 ** 31);
  const INT_MAX = 2 ** 31 - 1;
  let savedStamp = null;
  // What this page and localStorage last agreed on: what the page changed since is its own.
  let agreed = {};

  function warn(message) {
    console.warn('skyquill: ' + message);
  }

  function store(key, value) {
    try {
      localStorage.setItem(key, value);
      return true;
    } catch (error) {
      warn(`the preferences could not be stored under ${key} (${error.name}); the game goes on`);
      return false;
    }
  }

  function keepAside(text, why) {
    if (text.length > LARGEST_KEPT_ASIDE) {
      warn(`the stored preferences ${why}; dropped them (${text.length} characters, too many to keep)`);
      return;
    }
    if (store(UNREADABLE_PREFS_KEY, text)) warn(`the stored preferences ${why}; kept under ${UNREADABLE_PREFS_KEY}`);
  }

  function parseObject(text) {
    try {
      const parsed = JSON.parse(text);
      return parsed !== null && typeof parsed === 'object' && !Array.isArray(parsed) ? parsed : null;
    } catch {
      return null;
    }
  }

  const isSaved = (value) => Number.isInteger(value) && value >= INT_MIN && value <= INT_MAX;

  // The stored values; what cannot be read is put aside, and a bad field costs only that field.
  function readStored() {
    let text = null;
    try {
      text = localStorage.getItem(PREFS_KEY);
    } catch (error) {
      warn(`the stored preferences could not be read (${error.name}); starting from defaults`);
    }
    if (text === null) return {};
    const parsed = text.length > LARGEST_VALUE ? null : parseObject(text);
    if (parsed === null) {
      keepAside(text, text.length > LARGEST_VALUE ? 'are too large' : 'could not be read');
      localStorage.removeItem(PREFS_KEY);
      return {};
    }
    const entries = Object.entries(parsed);
    const values = Object.fromEntries(entries.filter(([, value]) => isSaved(value)));
    const bad = entries.filter(([, value]) => !isSaved(value)).map(([key]) => key);
    if (bad.length > 0) {
      keepAside(text, `hold ${bad.join(', ')}, not 32-bit integers`);
      store(PREFS_KEY, JSON.stringify(values));
    }
    return values;
  }

  function stamp() {
    try {
      const s = FS.stat(file);
      return s.ino + ':' + s.mtime.getTime() + ':' + s.size;
    } catch {
      return null;
    }
  }

  function writeFile(values) {
    FS.writeFile(file, JSON.stringify(values));
    savedStamp = stamp();
  }

  function readFile() {
    return stamp() === null ? {} : parseObject(FS.readFile(file, { encoding: 'utf8' })) || {};
  }

  function restorePrefs() {
    FS.mkdir(folder);
    agreed = readStored();
    writeFile(agreed);
  }

  // A file the game could not read was moved aside: keep it under its own
  // key; the game goes on with defaults.
  function keepUnreadable() {
    for (const name of FS.readdir(folder)) {
      if (!name.includes('.corrupt-')) continue;
      const path = folder + '/' + name;
      keepAside(FS.readFile(path, { encoding: 'utf8' }), 'could not be read by the game');
      FS.unlink(path);
      if (stamp() === null) {
        localStorage.removeItem(PREFS_KEY);
        agreed = {};
      }
    }
  }

  const same = (a, b) => JSON.stringify(Object.entries(a).sort()) === JSON.stringify(Object.entries(b).sort());

  // This page's changes since it last agreed with localStorage, laid over what is stored now.
  function merge() {
    const mine = readFile();
    const merged = readStored();
    let changed = false;
    for (const key of new Set([...Object.keys(agreed), ...Object.keys(mine)])) {
      if (agreed[key] === mine[key]) continue;
      changed = true;
      if (key in mine) merged[key] = mine[key];
      else delete merged[key];
    }
    if (!changed || store(PREFS_KEY, JSON.stringify(merged))) agreed = merged;
    if (!same(merged, mine)) {
      writeFile(merged);
      readAgain();
    }
  }

  function syncPrefs() {
    try {
      keepUnreadable();
      const now = stamp();
      if (now === savedStamp) return;
      savedStamp = now;
      merge();
    } catch (error) {
      warn(`the preferences could not be kept (${error}); the game goes on`);
    }
  }

  // Another page stored new values: the game saves what it holds, and the merge reads them in.
  function onStorage(event, saveNow) {
    if (event.storageArea !== localStorage || (event.key !== PREFS_KEY && event.key !== null)) return;
    if (saveNow()) return;
    agreed = readStored();
    writeFile(agreed);
  }

  return { restore: restorePrefs, sync: syncPrefs, onStorage };
};
