#pragma once

#include "engine/services/AdNetwork.h"

#include <string>

namespace engine {
class Settings;
}

namespace platform {

// A web advertisement network the page names in its configuration (the page's
// ads.js speaks to it): rewarded placements as a rewarded break, the default
// one as a break between levels. The page reports back through
// skyquill_ad_report: ready once the network's script has loaded, started
// when an advertisement covers the page, then finished (watched to the end),
// skipped (closed early) or failed (none to show). Settings with
// "ads.enabled": false turn it off, as they do the card.
class PageAdNetwork final : public engine::AdNetwork {
public:
    // What the page reports; ads.js numbers them the same.
    enum class PageReport { Ready = 0, Started = 1, Viewed = 2, Dismissed = 3, NotShown = 4 };

    // Whether the page names a network at all.
    static bool PageNamesOne();

    // The page's reports reach this one network from now on.
    PageAdNetwork();
    ~PageAdNetwork() override;

    // Reads "ads.enabled"; throws LoadError for a value of the wrong type.
    void Configure(const engine::Settings& settings);

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override;
    void Show() override;
    void Show(const std::string& placementId) override;

    // `detail`: why nothing was shown, for NotShown.
    void Take(PageReport report, const std::string& detail);

private:
    void Begin(const std::string& placementId, bool rewarded);
    void End(engine::ShowResult result);

    bool enabled_ = true;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool started_ = false;
    std::string placement_;
};

}  // namespace platform
