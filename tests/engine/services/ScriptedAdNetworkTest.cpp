/*
 * Checks a scripted ad network that queues its reports instead of calling listeners at once. A
 * case sets the readiness, calls Show and then DeliverPending, and only then do the listeners hear
 * of it. They record each callback as a line of text, so order and content compare as plain lists.
 * Initialisations and shows also go out as JSON events, without waiting for a delivery.
 */
#include "engine/services/ScriptedAdNetwork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes each callback it gets as one line: "finish rewardedVideo 2".
class RecordingListener : public AdListener {
public:
    void OnAdsReady(const std::string& placementId) override { Record("ready " + placementId); }
    void OnAdsDidError(const std::string& message) override { Record("error " + message); }
    void OnAdsDidStart(const std::string& placementId) override { Record("start " + placementId); }
    void OnAdsDidFinish(const std::string& placementId, ShowResult result) override {
        // The result is written as its number; the 2 expected below is what a show gives when no
        // result was scripted.
        Record("finish " + placementId + " " + std::to_string(static_cast<int>(result)));
    }

    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;  // lets a case act from inside a callback

private:
    void Record(const std::string& call) {
        // Recorded before the hook runs, so a hook that removes or destroys a listener cannot lose
        // the line. The hook is tested first because calling an empty std::function throws.
        calls.push_back(call);
        if (onCall) {
            onCall(call);
        }
    }
};

class ScriptedAdNetworkTest : public ::testing::Test {
protected:
    // The body runs once all members are built, so first and second exist although they are
    // declared after network. Their order in the list matters to the removal cases.
    ScriptedAdNetworkTest() {
        network.AddListener(first);
        network.AddListener(second);
    }

    // Declared before network, whose callback writes into it, so it is built first and destroyed
    // last.
    std::vector<nlohmann::ordered_json> events;
    ScriptedAdNetwork network{[this](const nlohmann::ordered_json& event) { events.push_back(event); }};
    RecordingListener first;
    RecordingListener second;
};

TEST_F(ScriptedAdNetworkTest, ShowReportsStartThenFinishToEveryListenerOnlyOnDelivery) {
    network.SetReady(true);
    network.Show("rewardedVideo");
    EXPECT_THAT(first.calls, IsEmpty());

    network.DeliverPending();
    EXPECT_THAT(first.calls, ElementsAre("start rewardedVideo", "finish rewardedVideo 2"));
    EXPECT_EQ(second.calls, first.calls);

    // Delivered reports leave the queue, so a second delivery adds nothing.
    network.DeliverPending();
    EXPECT_EQ(first.calls.size(), 2u);
}

TEST_F(ScriptedAdNetworkTest, FinishCarriesTheScriptedResultForEveryLaterShow) {
    network.SetReady(true);
    for (const ShowResult result : {ShowResult::Skipped, ShowResult::Failed, ShowResult::Finished}) {
        network.SetNextResult(result);
        // Two shows follow one SetNextResult, and both must carry the result: it stays in force
        // until changed and is not used up by the first show.
        network.Show("rewardedVideo");
        network.Show();
        first.calls.clear();
        network.DeliverPending();
        const std::string code = std::to_string(static_cast<int>(result));
        EXPECT_THAT(first.calls, ElementsAre("start rewardedVideo", "finish rewardedVideo " + code,
                                             "start " + ScriptedAdNetwork::defaultPlacement,
                                             "finish " + ScriptedAdNetwork::defaultPlacement + " " + code));
    }
}

TEST_F(ScriptedAdNetworkTest, ShowWhileNotReadyDoesNothing) {
    EXPECT_FALSE(network.IsReady());
    network.Show("rewardedVideo");
    network.SetReady(true);
    // Readiness counts at the moment of Show, so having been ready earlier does not help. The
    // refused shows are not kept for later either, neither as reports nor in the records.
    network.SetReady(false);
    network.Show();
    network.DeliverPending();

    EXPECT_THAT(first.calls, IsEmpty());
    EXPECT_THAT(network.shows(), IsEmpty());
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(ScriptedAdNetworkTest, RemovedListenerGetsNothingAlreadyQueued) {
    network.SetReady(true);
    network.Show("rewardedVideo");
    // Removed after the show was queued but before delivery, so who hears a report must be settled
    // at delivery.
    network.RemoveListener(first);
    network.DeliverPending();

    EXPECT_THAT(first.calls, IsEmpty());
    EXPECT_EQ(second.calls.size(), 2u);
}

// The second listener is destroyed by the first one's start callback; under
// the sanitizers a call to it afterwards is an error, not just a wrong count.
TEST(ScriptedAdNetwork, ListenerDestroyedDuringDeliveryIsNotCalledAgain) {
    ScriptedAdNetwork network;
    RecordingListener survivor;
    auto doomed = std::make_unique<RecordingListener>();
    network.AddListener(survivor);
    network.AddListener(*doomed);
    survivor.onCall = [&](const std::string& call) {
        if (call.starts_with("start") && doomed) {
            // The network was given a reference, so the listener has to be taken off the list
            // before it is destroyed. The test of doomed above keeps a later start from
            // dereferencing a null pointer.
            network.RemoveListener(*doomed);
            doomed.reset();
        }
    };
    network.SetReady(true);
    network.Show("rewardedVideo");
    network.DeliverPending();

    EXPECT_EQ(doomed, nullptr);
    EXPECT_THAT(survivor.calls, ElementsAre("start rewardedVideo", "finish rewardedVideo 2"));
}

// Removing a listener earlier in the list must not make a later one miss the report.
TEST_F(ScriptedAdNetworkTest, RemovalDuringDeliverySkipsNoOtherListener) {
    RecordingListener third;
    network.AddListener(third);
    // The hook runs while start is being passed round, after first has heard it. Removing first
    // moves third from place 2 to place 1, where a loop that simply steps its index on would pass
    // it by.
    second.onCall = [this](const std::string& call) {
        if (call.starts_with("start")) {
            network.RemoveListener(first);
        }
    };
    network.SetReady(true);
    network.Show("rewardedVideo");
    network.DeliverPending();

    EXPECT_THAT(first.calls, ElementsAre("start rewardedVideo"));
    EXPECT_THAT(third.calls, ElementsAre("start rewardedVideo", "finish rewardedVideo 2"));
}

TEST_F(ScriptedAdNetworkTest, ShowFromInsideACallbackIsDeliveredNextTime) {
    network.SetReady(true);
    first.onCall = [this](const std::string& call) {
        // The count limits this to one extra show; without it each finish would queue another.
        if (call.starts_with("finish") && network.shows().size() == 1) {
            network.Show("second");
        }
    };
    network.Show("first");
    network.DeliverPending();
    EXPECT_THAT(second.calls, ElementsAre("start first", "finish first 2"));

    network.DeliverPending();
    EXPECT_THAT(second.calls, ElementsAre("start first", "finish first 2", "start second", "finish second 2"));
}

TEST_F(ScriptedAdNetworkTest, ListenerAddedTwiceHearsEachReportOnce) {
    // The fixture has already added this listener; a second entry would make four calls instead of
    // two.
    network.AddListener(first);
    network.SetReady(true);
    network.Show("rewardedVideo");
    network.DeliverPending();
    EXPECT_EQ(first.calls.size(), 2u);
}

TEST_F(ScriptedAdNetworkTest, EveryInitialisationIsRecordedAndReported) {
    network.Initialize("1234567", false);
    network.Initialize("7654321", true);

    ASSERT_EQ(network.initializations().size(), 2u);
    EXPECT_EQ(network.initializations()[1].gameId, "7654321");
    EXPECT_TRUE(network.initializations()[1].testMode);
    ASSERT_EQ(events.size(), 2u);
    // ordered_json keeps keys in the order they were put in, so the exact text can be compared.
    EXPECT_EQ(events[0].dump(), R"({"ad":"init","gameId":"1234567","testMode":false})");
}

TEST_F(ScriptedAdNetworkTest, ReadinessIsReportedOnceInitialised) {
    network.SetReady(true);
    network.DeliverPending();
    EXPECT_THAT(first.calls, IsEmpty());  // not initialised yet

    network.Initialize("1234567", false);
    network.SetReady(true);  // already ready: no second report
    network.DeliverPending();
    EXPECT_THAT(first.calls, ElementsAre("ready " + ScriptedAdNetwork::defaultPlacement));

    network.SetReady(false);
    network.SetReady(true);
    network.DeliverPending();
    // Going off and on again adds one report; going off alone is not reported.
    EXPECT_EQ(first.calls.size(), 2u);
}

TEST_F(ScriptedAdNetworkTest, InitialisingWithoutAGameIdentifierReportsAnError) {
    network.SetReady(true);
    network.Initialize("", false);
    network.DeliverPending();
    // The error is the only report: although the network was set ready, no ready line comes with
    // it.
    ASSERT_EQ(first.calls.size(), 1u);
    EXPECT_TRUE(first.calls[0].starts_with("error "));
}

TEST_F(ScriptedAdNetworkTest, ShowsAreRecordedAndReportedAsEvents) {
    network.SetReady(true);
    network.Show("rewardedVideo");
    network.Show();
    // A show without an argument is recorded under the default placement's name, not as an empty
    // one.
    EXPECT_THAT(network.shows(), ElementsAre("rewardedVideo", ScriptedAdNetwork::defaultPlacement));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].dump(), R"({"ad":"show","placement":"rewardedVideo"})");
}

}  // namespace
}  // namespace engine
