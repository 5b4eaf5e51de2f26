/*
 * Passes advertisement requests to the page's script and turns the page's reports into queued
 * events. Initialize asks for the script, a Ready report makes IsReady true, and Show then starts
 * one show at a time through Begin. Reports come in through skyquill_ad_report, which forwards
 * them to the network constructed last. Configure has to run before Initialize for its setting to
 * decide whether the script is loaded.
 */
#include "platform/web/PageAdNetwork.h"

#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/Settings.h"

#include <emscripten.h>

EM_JS(int, skyquill_page_ads_named, (), { return globalThis.Skyquill && globalThis.Skyquill.ads ? 1 : 0; });
EM_JS(void, skyquill_page_ads_load, (int testMode), { Skyquill.ads.load(testMode != 0); });
EM_JS(void, skyquill_page_ads_show, (const char* placement, int rewarded),
      { Skyquill.ads.show(UTF8ToString(placement), rewarded != 0); });

namespace platform {

namespace {

// One page, one network: the page's reports go to it.
PageAdNetwork* reported = nullptr;

}  // namespace

bool PageAdNetwork::PageNamesOne() { return skyquill_page_ads_named() != 0; }

PageAdNetwork::PageAdNetwork() { reported = this; }

PageAdNetwork::~PageAdNetwork() {
    // A newer network may have taken over the reports; only the one still registered clears the
    // pointer.
    if (reported == this) reported = nullptr;
}

void PageAdNetwork::Configure(const engine::Settings& settings) { enabled_ = settings.GetBool("ads.enabled", true); }

// The network's script is asked for once, however often the game starts.
void PageAdNetwork::Initialize(const std::string&, bool testMode) {
    if (loading_ || !enabled_) return;
    loading_ = true;
    skyquill_page_ads_load(testMode ? 1 : 0);
}

bool PageAdNetwork::IsReady() const { return enabled_ && loaded_ && !showing_; }

void PageAdNetwork::Show() { Begin(engine::ScriptedAdNetwork::defaultPlacement, false); }

void PageAdNetwork::Show(const std::string& placementId) {
    // Any placement other than the default counts as rewarded.
    Begin(placementId, placementId != engine::ScriptedAdNetwork::defaultPlacement);
}

void PageAdNetwork::Begin(const std::string& placementId, bool rewarded) {
    if (!IsReady()) return;
    // State is set before the page is called, so a report made during that call already finds the
    // show under way.
    showing_ = true;
    started_ = false;
    // Reports carry no placement, so the start and finish events take it from here.
    placement_ = placementId;
    skyquill_page_ads_show(placement_.c_str(), rewarded ? 1 : 0);
}

void PageAdNetwork::Take(PageReport report, const std::string& detail) {
    switch (report) {
        case PageReport::Ready:
            // A repeated Ready queues no second event.
            if (loaded_) return;
            loaded_ = true;
            if (IsReady()) QueueReady(engine::ScriptedAdNetwork::defaultPlacement);
            return;
        case PageReport::Started:
            // Started counts once per show, and not at all outside one.
            if (!showing_ || started_) return;
            started_ = true;
            QueueStart(placement_);
            return;
        case PageReport::Viewed: End(engine::ShowResult::Finished); return;
        case PageReport::Dismissed: End(engine::ShowResult::Skipped); return;
        case PageReport::NotShown:
            // The error is queued before the Failed finish; without a show under way neither is
            // queued.
            if (showing_) QueueError("no advertisement to show: " + detail);
            End(engine::ShowResult::Failed);
            return;
    }
}

// A show ends once, however many of the network's calls follow.
void PageAdNetwork::End(engine::ShowResult result) {
    if (!showing_) return;
    showing_ = false;
    QueueFinish(placement_, result);
}

}  // namespace platform

extern "C" {

EMSCRIPTEN_KEEPALIVE void skyquill_ad_report(int report, const char* detail) {
    // The bounds match PageReport's values, 0 to 4, and are checked before the cast; a new report
    // needs the limit raised too.
    if (platform::reported == nullptr || report < 0 || report > 4) return;
    platform::reported->Take(static_cast<platform::PageAdNetwork::PageReport>(report), detail);
}

}  // extern "C"
