// Stands in for the Ad Placement API's script (adsbygoogle.js) in the
// browser tests, never downloaded: it takes the calls queued on
// window.adsbygoogle before it loaded and every one pushed after, and calls
// back as the API's documentation says. adConfig's onReady once its breaks
// are preloaded; a 'reward' break with an advertisement calls beforeReward,
// and once its showAdFn is called, beforeAd; the test ends the advertisement
// with window.adStandIn.end('viewed' | 'dismissed'): adViewed or
// adDismissed, afterAd, then adBreakDone. Without an advertisement
// (adStandIn.available = false) only adBreakDone comes, 'notReady'. A
// placement missing what its type needs is 'invalid'.
'use strict';

(function () {
  const TYPES = ['preroll', 'start', 'pause', 'next', 'browse', 'reward'];
  const script = document.currentScript;
  const standIn = {
    available: true,
    script: {
      src: script ? script.src : '',
      client: script ? script.dataset.adClient : undefined,
      test: script ? script.dataset.adbreakTest : undefined,
    },
    configs: [],
    breaks: [],
    showing: null,
    end(status) {
      const shown = standIn.showing;
      if (!shown) throw new Error('no advertisement is showing');
      standIn.showing = null;
      if (shown.type === 'reward') {
        if (status === 'viewed') shown.adViewed();
        else shown.adDismissed();
      }
      if (shown.afterAd) shown.afterAd();
      done(shown, status);
    },
  };

  function done(placement, status) {
    standIn.breaks.push({ type: placement.type, name: placement.name, status });
    if (typeof placement.adBreakDone === 'function')
      placement.adBreakDone({
        breakType: placement.type,
        breakName: placement.name || '',
        breakFormat: placement.type === 'reward' ? 'reward' : 'interstitial',
        breakStatus: status,
      });
  }

  function invalid(placement) {
    if (!TYPES.includes(placement.type)) return true;
    if (placement.type !== 'reward') return false;
    return ['beforeReward', 'adViewed', 'adDismissed'].some((name) => typeof placement[name] !== 'function');
  }

  function show(placement) {
    if (standIn.showing) return done(placement, 'frequencyCapped');
    if (placement.beforeAd) placement.beforeAd();
    standIn.showing = placement;
  }

  function adBreak(placement) {
    if (invalid(placement)) return done(placement, 'invalid');
    if (!standIn.available) return done(placement, 'notReady');
    if (placement.type !== 'reward') return show(placement);
    let called = false;
    placement.beforeReward(() => {
      if (called) return;
      called = true;
      show(placement);
    });
  }

  function adConfig(config) {
    standIn.configs.push(config);
    if (typeof config.onReady === 'function') setTimeout(config.onReady, 50);
  }

  function take(call) {
    if (call && 'type' in call) adBreak(call);
    else adConfig(call || {});
  }

  const queued = Array.isArray(window.adsbygoogle) ? window.adsbygoogle : [];
  window.adsbygoogle = { push: take, loaded: true };
  window.adStandIn = standIn;
  for (const call of queued) take(call);
})();
