/*
 * Checks the advertisement card of OverlayAdNetwork, from start-up through showing to its end by
 * countdown, Skip or back key. Events are not reported at once: the network queues them until
 * DeliverPending, and a recording listener turns each into a short string that tests compare in
 * order. The card's clock moves only when a test calls Advance, so no test waits for real time.
 * Initialize must come before Show, and Configure before both where settings matter.
 */
#include "platform/common/OverlayAdNetwork.h"

#include "engine/data/LoadError.h"
#include "engine/services/AdListener.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using engine::ShowResult;
using platform::OverlayAdNetwork;

namespace {

// Flattens each callback into one string, so a single comparison checks kind, placement, result
// and order together.
class RecordingListener final : public engine::AdListener {
public:
    std::vector<std::string> reports;

    void OnAdsReady(const std::string& placement) override { reports.push_back("ready " + placement); }
    void OnAdsDidError(const std::string& message) override { reports.push_back("error " + message); }
    void OnAdsDidStart(const std::string& placement) override { reports.push_back("start " + placement); }
    void OnAdsDidFinish(const std::string& placement, ShowResult result) override {
        reports.push_back("finish " + placement + " " + std::to_string(static_cast<int>(result)));
    }
};

// Built with the same cast as OnAdsDidFinish, so the expected strings follow the enum if its
// values change.
const std::string kFinished = std::to_string(static_cast<int>(ShowResult::Finished));
const std::string kSkipped = std::to_string(static_cast<int>(ShowResult::Skipped));

class OverlayAdNetworkTest : public ::testing::Test {
protected:
    OverlayAdNetworkTest() { ads.AddListener(listener); }

    // The reports delivered at this point of a tick.
    std::vector<std::string> Deliver() {
        // Cleared first, so the result holds only what this delivery brought; tests also call
        // Deliver just to discard earlier reports.
        listener.reports.clear();
        ads.DeliverPending();
        return listener.reports;
    }

    void Tap(engine::Vector2 down, engine::Vector2 up) {
        ads.PointerDown(down);
        ads.PointerUp(up);
    }

    // Read from the button at each call rather than fixed here, so the taps follow a change of
    // layout.
    engine::Vector2 SkipCentre() const { return ads.skipButton().rect().center(); }

    OverlayAdNetwork ads;
    RecordingListener listener;
    using Reports = std::vector<std::string>;
};

TEST_F(OverlayAdNetworkTest, ReadyOnceInitialisedAndReportedOnce) {
    EXPECT_FALSE(ads.IsReady());
    ads.Initialize("1234", true);
    // The repeated call must not queue a second ready report.
    ads.Initialize("1234", true);
    EXPECT_TRUE(ads.IsReady());
    EXPECT_EQ(Deliver(), (Reports{"ready default"}));
}

TEST_F(OverlayAdNetworkTest, SettingsCanTurnAdvertisementsOff) {
    engine::Settings settings;
    settings.Set("ads.enabled", false);
    ads.Configure(settings);
    ads.Initialize("1234", false);
    // With advertisements off, Show is ignored: no card opens, and neither a start nor an error is
    // reported.
    ads.Show("rewardedVideo");
    EXPECT_FALSE(ads.IsReady());
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(Deliver(), Reports{});
}

TEST_F(OverlayAdNetworkTest, SettingsOfTheWrongTypeAreAnError) {
    for (const char* path : {"ads.enabled", "ads.cardSeconds"}) {
        // Fresh settings for each path, so just one value is wrong at a time and the failing path
        // is known.
        engine::Settings settings;
        settings.Set(path, "soon");
        EXPECT_THROW(ads.Configure(settings), engine::LoadError) << path;
    }
}

TEST_F(OverlayAdNetworkTest, TheCardCountsDownAndFinishes) {
    engine::Settings settings;
    settings.Set("ads.cardSeconds", 3);
    ads.Configure(settings);
    ads.Initialize("1234", false);
    Deliver();
    ads.Show("rewardedVideo");
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsReady()) << "one card at a time";
    EXPECT_EQ(Deliver(), (Reports{"start rewardedVideo"}));
    EXPECT_EQ(ads.countdownText(), "3");
    // The text is the remaining time rounded up. From 3 seconds, 0.5 leaves 2.5 and shows 3, then
    // 1.0 leaves 1.5 and shows 2, then 1.4 leaves 0.1 and shows 1. The last 0.2 passes zero and
    // ends the card.
    ads.Advance(0.5);
    EXPECT_EQ(ads.countdownText(), "3");
    ads.Advance(1.0);
    EXPECT_EQ(ads.countdownText(), "2");
    ads.Advance(1.4);
    EXPECT_EQ(ads.countdownText(), "1");
    EXPECT_EQ(Deliver(), Reports{});
    ads.Advance(0.2);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(Deliver(), (Reports{"finish rewardedVideo " + kFinished}));
    // Ready again, though the delivery above held only the finish: readiness after a card is not
    // reported anew.
    EXPECT_TRUE(ads.IsReady());
}

struct TapCase {
    const char* name;
    engine::Vector2 downOffset;  // from the Skip control's centre
    engine::Vector2 upOffset;
    bool skips;
};

// GoogleTest finds this through the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class OverlayAdSkipTest : public OverlayAdNetworkTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(OverlayAdSkipTest, OnlyATapOnSkipSkips) {
    const TapCase& c = GetParam();
    ads.Initialize("1234", false);
    ads.Show();
    // Drops the ready and start reports, so only what the tap causes is left to compare.
    Deliver();
    Tap(SkipCentre() + c.downOffset, SkipCentre() + c.upOffset);
    EXPECT_EQ(ads.IsShowing(), !c.skips);
    EXPECT_EQ(Deliver(), c.skips ? Reports{"finish default " + kSkipped} : Reports{});
}

// Press and release must both land on Skip; either one elsewhere leaves the card open. The names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Taps, OverlayAdSkipTest,
                         ::testing::Values(TapCase{"onSkip", {0, 0}, {10, 5}, true},
                                           TapCase{"downOnSkipUpElsewhere", {0, 0}, {-900, 400}, false},
                                           TapCase{"downElsewhereUpOnSkip", {-900, 400}, {0, 0}, false},
                                           TapCase{"elsewhere", {-900, 400}, {-900, 400}, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(OverlayAdNetworkTest, TheBackKeySkips) {
    ads.Initialize("1234", false);
    ads.Show();
    Deliver();
    ads.BackKey();
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(Deliver(), (Reports{"finish default " + kSkipped}));
}

TEST_F(OverlayAdNetworkTest, TheCardCoversTheScreenWithItsCountdownAndSkip) {
    ads.Initialize("1234", false);
    std::vector<engine::DrawItem> items;
    ads.AppendDrawItems(items);
    EXPECT_TRUE(items.empty()) << "nothing shows before a show";
    ads.Show();
    ads.AppendDrawItems(items);
    // An ASSERT, since front on an empty vector below would be undefined.
    ASSERT_FALSE(items.empty());
    const engine::Rect& backdrop = items.front().rect;
    EXPECT_EQ(items.front().kind, engine::DrawKind::UiImage);
    // The backdrop may reach beyond the 1920 by 1080 frame but must not fall short of it.
    EXPECT_TRUE(backdrop.x <= 0 && backdrop.y <= 0 && backdrop.width >= 1920 && backdrop.height >= 1080);
    const auto shows = [&items](std::string_view text) {
        return std::any_of(items.begin(), items.end(), [text](const engine::DrawItem& i) { return i.text == text; });
    };
    EXPECT_TRUE(shows(ads.countdownText()));
    EXPECT_TRUE(shows("Skip"));
}

}  // namespace
