// The web advertisement network the page's configuration names (the
// #ad-network block of index.html, {"client": "ca-pub-..."}, which
// make-site.mjs fills in from the settings' "ads": {"web": ...}): Google's Ad
// Placement API, whose script takes its calls through the adsbygoogle queue
// before and after it has loaded. Without one, Skyquill.ads is null and the
// game shows its own card. Reports go to the module's skyquill_ad_report,
// numbered as platform/web/PageAdNetwork's PageReport.
'use strict';

self.Skyquill = self.Skyquill || {};

Skyquill.ads = (function () {
  const READY = 0,
    STARTED = 1,
    VIEWED = 2,
    DISMISSED = 3,
    NOT_SHOWN = 4;
  const SCRIPT = 'https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js';
  const CLIENT = /^ca-pub-[0-9]+$/;

  function configured() {
    const block = document.getElementById('ad-network');
    if (!block) return null;
    try {
      const config = JSON.parse(block.textContent);
      if (config === null) return null;
      if (typeof config.client === 'string' && CLIENT.test(config.client)) return config;
      console.warn('the advertisement network needs {"client": "ca-pub-<digits>"}; the card shows instead');
    } catch (error) {
      console.warn('the advertisement network block is not JSON (' + error.message + '); the card shows instead');
    }
    return null;
  }

  const config = configured();
  if (!config) return null;

  self.adsbygoogle = self.adsbygoogle || [];
  const call = (placement) => self.adsbygoogle.push(placement);
  const report = (kind, detail) => Module.ccall('skyquill_ad_report', null, ['number', 'string'], [kind, detail || '']);
  const hold = (held) => Module.skyquillPage.audio.hold(held);

  function load(testMode) {
    const script = document.createElement('script');
    script.async = true;
    script.crossOrigin = 'anonymous';
    script.src = SCRIPT + '?client=' + encodeURIComponent(config.client);
    script.dataset.adClient = config.client;
    if (testMode || config.test === true) script.dataset.adbreakTest = 'on';
    script.onerror = () => console.warn('the advertisement network did not load');
    document.head.appendChild(script);
    call({ preloadAdBreaks: 'on', sound: 'on', onReady: () => report(READY) });
  }

  // The player chose the reward in the game already, so a rewarded
  // advertisement plays as soon as the network has one. The module takes
  // the first of the reports that end a show.
  function show(name, rewarded) {
    const placement = {
      type: rewarded ? 'reward' : 'next',
      name,
      beforeAd: () => {
        hold(true);
        report(STARTED);
      },
      afterAd: () => hold(false),
      adBreakDone: (info) => {
        const status = info && info.breakStatus;
        if (status === 'viewed') report(VIEWED);
        else if (status === 'dismissed') report(DISMISSED);
        else report(NOT_SHOWN, String(status));
      },
    };
    if (rewarded) {
      placement.beforeReward = (showAdFn) => showAdFn();
      placement.adViewed = () => report(VIEWED);
      placement.adDismissed = () => report(DISMISSED);
    }
    call(placement);
  }

  return { client: config.client, load, show };
})();
