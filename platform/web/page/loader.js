// The loading screen's bar, inside the page itself (make-site.mjs puts it
// there with the site's files: their hashed names and sizes). The module and
// the sprites are asked for at once, before the page's scripts have come,
// and counted as they arrive; the screen goes once the game draws.
'use strict';

self.Skyquill = self.Skyquill || {};

Skyquill.site = (function () {
  const { files, sizes } = '@SITE@';
  const counted = ['skyquill.wasm', 'skyquill.data', 'sprites.json'];
  const arrived = { 'skyquill.wasm': 0, 'skyquill.data': 0, 'sprites.json': 0 };
  const pending = {};
  const screen = document.getElementById('loading');
  const bar = document.getElementById('progress');

  const locate = (name) => files[name] || name;

  // A response whose body counts its bytes on the way through.
  function fetchCounted(name) {
    return fetch(locate(name)).then((response) => {
      if (!response.ok || !response.body) throw new Error(`${name}: ${response.status}`);
      // The service worker's copy is here at once; the response as it came
      // lets the browser reuse what it compiled of the module last time.
      if (navigator.serviceWorker && navigator.serviceWorker.controller) {
        arrived[name] = sizes[name];
        return response;
      }
      const reader = response.body.getReader();
      const body = new ReadableStream({
        pull(controller) {
          return reader.read().then(({ done, value }) => {
            if (done) {
              arrived[name] = sizes[name];
              controller.close();
            } else {
              arrived[name] += value.length;
              controller.enqueue(value);
            }
          });
        },
      });
      return new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
    });
  }

  // The loading screen is painted before the big files are asked for, so
  // the first picture does not wait behind their downloads.
  const painted = new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

  // Each file is fetched once; its one reader takes the response.
  function load(name) {
    if (!pending[name]) pending[name] = painted.then(() => fetchCounted(name));
    return pending[name];
  }

  // The module's package comes by its own request, which counts itself.
  function packageArrived() {
    const downloads = self.Module && Module.dataFileDownloads;
    const download = downloads && downloads[locate('skyquill.data')];
    if (!download || !download.total) return arrived['skyquill.data'];
    return (sizes['skyquill.data'] * Math.min(download.loaded, download.total)) / download.total;
  }

  // The module's start (its sounds rendered) after the downloads: the last
  // part of the bar.
  const START_SHARE = 0.2;
  let startDone = 0;
  function starting(done) {
    startDone = done;
  }

  function fraction() {
    arrived['skyquill.data'] = packageArrived();
    const total = counted.reduce((sum, name) => sum + sizes[name], 0);
    const done = counted.reduce((sum, name) => sum + Math.min(arrived[name], sizes[name]), 0);
    return (1 - START_SHARE) * (done / total) + START_SHARE * startDone;
  }

  function watch() {
    if (self.skyquill && self.skyquill.ready()) {
      screen.hidden = true;
      return;
    }
    const percent = Math.round(fraction() * 100);
    bar.style.transform = `scaleX(${percent / 100})`;
    screen.setAttribute('aria-valuenow', String(percent));
    requestAnimationFrame(watch);
  }

  // As the module's own loading, only through the counted response.
  function instantiateWasm(imports, receive) {
    const compiled = load('skyquill.wasm').then((response) =>
      WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(response, imports)
        : response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports)),
    );
    compiled
      .then((result) => receive(result.instance, result.module))
      .catch((error) => {
        if (Module.onAbort) Module.onAbort('the game could not be loaded: ' + error);
      });
    return {};
  }

  load('skyquill.wasm');
  load('sprites.json');
  requestAnimationFrame(watch);
  return { locate, load, instantiateWasm, starting };
})();
