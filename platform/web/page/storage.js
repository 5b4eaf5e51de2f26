// The preference store's file lives in the module's memory; the page copies
// it in from localStorage (one key) before the game starts and out, whole,
// after any frame that saved it.
'use strict';

self.Skyquill = self.Skyquill || {};

Skyquill.StoredPrefs = function (FS, folder, file) {
  const PREFS_KEY = 'skyquill.prefs';
  const UNREADABLE_PREFS_KEY = 'skyquill.prefs.unreadable';
  let savedStamp = null;

  function restorePrefs() {
    FS.mkdir(folder);
    const stored = localStorage.getItem(PREFS_KEY);
    if (stored !== null) FS.writeFile(file, stored);
    savedStamp = stamp();
  }

  function stamp() {
    try {
      const s = FS.stat(file);
      return s.ino + ':' + s.mtime.getTime() + ':' + s.size;
    } catch {
      return null;
    }
  }

  // A stored value the game could not read was moved aside: keep it under
  // its own key; the game goes on with defaults.
  function keepUnreadable() {
    for (const name of FS.readdir(folder)) {
      if (!name.includes('.corrupt-')) continue;
      const path = folder + '/' + name;
      localStorage.setItem(UNREADABLE_PREFS_KEY, FS.readFile(path, { encoding: 'utf8' }));
      FS.unlink(path);
      if (stamp() === null) localStorage.removeItem(PREFS_KEY);
      console.warn('skyquill: the stored preferences could not be read; kept under ' + UNREADABLE_PREFS_KEY);
    }
  }

  function syncPrefs() {
    keepUnreadable();
    const now = stamp();
    if (now === savedStamp) return;
    savedStamp = now;
    if (now !== null) localStorage.setItem(PREFS_KEY, FS.readFile(file, { encoding: 'utf8' }));
  }

  return { restore: restorePrefs, sync: syncPrefs };
};
