/*
 * Drives AppServices as a run uses it and reads the results back from the trace, which is written
 * to a string as one JSON object per line. RunServices owns the services, the scripted ad and
 * share clients and the trace, so a call on any of them ends up in the same output. The tick set
 * on the trace beforehand appears as "t" in the lines that follow.
 */
#include "engine/services/AppServices.h"

#include "engine/core/EventChannel.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/RunServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The scripted services of a run whose trace goes to a string.
class AppServicesTest : public ::testing::Test {
protected:
    // Splits everything traced so far into lines without their line ends; it can be called at any
    // point and leaves the output untouched.
    std::vector<std::string> TraceLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The trace inside run writes to this stream, and services refers into run, so the three must
    // keep this order.
    std::ostringstream out;
    RunServices run{PreferenceStore(), Settings(), Trace(out)};
    AppServices& services = run.app();
};

// The first address is opened with no opener set: it is recorded and traced but handed to nobody,
// and it is not passed on when an opener arrives later.
TEST_F(AppServicesTest, OpenedAddressesAreRecordedTracedAndHandedToTheOpener) {
    services.OpenURL("https://a.example");
    std::vector<std::string> opened;
    services.SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    run.trace().SetTick(5);
    services.OpenURL("https://b.example");

    EXPECT_THAT(services.openedUrls(), ElementsAre("https://a.example", "https://b.example"));
    EXPECT_THAT(opened, ElementsAre("https://b.example"));
    EXPECT_THAT(TraceLines(),
                ElementsAre(R"({"t":0,"url":"https://a.example"})", R"({"t":5,"url":"https://b.example"})"));
}

TEST_F(AppServicesTest, LogLinesGoToTheTrace) {
    services.Log("reset done");
    EXPECT_THAT(TraceLines(), ElementsAre(R"({"t":0,"log":"reset done"})"));
}

// Owns a channel, so the test may raise it as a publisher does.
struct Gun {
    using Fired = EventChannel<Gun>;
    static void Fire(const Fired& channel) { channel.Raise(); }
};

// The channel is given neither the world nor the services. The world must exist before the event
// is raised, since it is what leads the event to this trace.
TEST_F(AppServicesTest, AChannelRaisedInTheirWorldWritesItsEventLine) {
    TypeRegistry registry;
    World world(registry, services, 1);
    const Gun::Fired fired{"OnBulletFired"};
    run.trace().SetTick(4);
    Gun::Fire(fired);
    EXPECT_THAT(TraceLines(), ElementsAre(R"({"t":4,"event":"OnBulletFired"})"));
}

// Quit may be called repeatedly, but only the first call writes a line.
TEST_F(AppServicesTest, QuitIsRequestedAndTracedOnce) {
    EXPECT_FALSE(services.quitRequested());
    services.Quit();
    services.Quit();
    EXPECT_TRUE(services.quitRequested());
    EXPECT_THAT(TraceLines(), ElementsAre(R"({"t":0,"quit":true})"));
}

// Counts finished ads whatever their result and ignores the other events.
struct FinishCounter : AdListener {
    void OnAdsReady(const std::string&) override {}
    void OnAdsDidError(const std::string&) override {}
    void OnAdsDidStart(const std::string&) override {}
    void OnAdsDidFinish(const std::string&, ShowResult) override { ++finished; }
    int finished = 0;
};

// A single DeliverCallbacks call has to serve both the ad and the share client. The ad is made
// ready before it is shown.
TEST_F(AppServicesTest, DeliverCallbacksReachesBothClients) {
    FinishCounter listener;
    services.ads().AddListener(listener);
    run.scriptedAds()->SetReady(true);
    services.ads().Show("rewardedVideo");
    int shareEnds = 0;
    services.social().ShareLink({}, [&shareEnds](const ShareResult&) { ++shareEnds; });

    services.DeliverCallbacks();
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(shareEnds, 1);
    // The listener is a local and dies before the fixture's services, so it must be taken off
    // while it still exists.
    services.ads().RemoveListener(listener);
}

TEST_F(AppServicesTest, ScriptedClientsReportToTheTrace) {
    run.trace().SetTick(3);
    services.ads().Initialize("1234567", false);
    services.social().Init();
    EXPECT_THAT(TraceLines(),
                ElementsAre(R"({"t":3,"ad":"init","gameId":"1234567","testMode":false})", R"({"t":3,"share":"init"})"));
}

}  // namespace
}  // namespace engine
