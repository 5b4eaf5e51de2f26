// Keeps every file of the game after the first visit, so it plays offline.
// make-site.mjs fills in the version, and puts the list of files in place of
// the quoted placeholder. A new version installs beside the old one and takes
// over at once; the page already running keeps what it has loaded, and the
// next start is the new version. The old files go when the new ones are in.
const CACHE = 'skyquill-@VERSION@';
const FILES = '@FILES@';
// A hashed name never changes its bytes; any other file is asked for again,
// past the browser's own cache, so a new worker never keeps an old page.
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

function fresh(file) {
  return new Request(file, { cache: HASHED.test(file) ? 'default' : 'no-cache' });
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map(fresh)))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(
          keys.filter((key) => key.startsWith('skyquill-') && key !== CACHE).map((key) => caches.delete(key)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The cached copy first; the address's parameters (?scene=1) do not make
// another page. Other sites' files (an advertisement network) pass by.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)),
  );
});
