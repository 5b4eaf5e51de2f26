/*
 * Drives a scripted client that queues each share until DeliverPending is called, so a test
 * decides when completions run. The fixture gathers two records: events, filled by the callback
 * handed to the client, and ended, filled by the completion that Share passes in. A test scripts a
 * result, shares, delivers, then compares these records with what the client itself remembers.
 */
#include "engine/services/ScriptedSocialClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace engine {
namespace {

using ::testing::ElementsAre;

class ScriptedSocialClientTest : public ::testing::Test {
protected:
    // Shares a fixed request; the completion writes into `ended`.
    void Share() {
        client.ShareLink(request, [this](const ShareResult& result) { ended.push_back(result); });
    }

    std::vector<nlohmann::ordered_json> events;
    // The events list is declared first, so it is built before the client whose callback appends
    // to it, and is destroyed after it.
    ScriptedSocialClient client{[this](const nlohmann::ordered_json& event) { events.push_back(event); }};
    ShareRequest request{"https://store.example/app", "A title", "A description", ""};
    std::vector<ShareResult> ended;
};

TEST_F(ScriptedSocialClientTest, ShareEndsWithTheScriptedResultOnlyOnDelivery) {
    struct Case {
        const char* what;
        ShareResult scripted;
    };
    const Case cases[] = {
        {"ok", {}},
        {"cancel", {true, ""}},
        {"error", {false, "network down"}},
    };
    for (const Case& c : cases) {
        // One client serves every row, so results left from the row before would spoil the
        // emptiness check below.
        ended.clear();
        client.SetNextResult(c.scripted);
        Share();
        EXPECT_TRUE(ended.empty()) << c.what;

        client.DeliverPending();
        // The second delivery must find nothing left; a completion still queued would make ended
        // hold two results instead of one.
        client.DeliverPending();
        ASSERT_EQ(ended.size(), 1u) << c.what;
        EXPECT_EQ(ended[0].cancelled, c.scripted.cancelled) << c.what;
        EXPECT_EQ(ended[0].error, c.scripted.error) << c.what;
    }
}

TEST_F(ScriptedSocialClientTest, ScriptedResultHoldsForLaterShares) {
    client.SetNextResult({true, ""});
    Share();
    Share();
    client.DeliverPending();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_TRUE(ended[1].cancelled);
}

TEST_F(ScriptedSocialClientTest, ShareFromInsideACompletionEndsNextTime) {
    // The outer completion ignores its own result and queues a new share while delivery is
    // running. That inner share must wait for the second DeliverPending, or a completion that
    // shares again could keep one delivery going forever.
    client.ShareLink(request, [this](const ShareResult&) { Share(); });
    client.DeliverPending();
    EXPECT_TRUE(ended.empty());
    client.DeliverPending();
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(ScriptedSocialClientTest, ShareWithoutCompletionIsRecorded) {
    client.ShareLink(request, {});
    client.DeliverPending();
    EXPECT_EQ(client.shares().size(), 1u);
}

TEST_F(ScriptedSocialClientTest, CallsAreRecordedAndReportedAsEvents) {
    EXPECT_FALSE(client.IsInitialized());
    client.Init();
    EXPECT_TRUE(client.IsInitialized());
    client.ActivateApp();
    Share();
    client.LogOut();

    EXPECT_EQ(client.activations(), 1);
    EXPECT_EQ(client.logOuts(), 1);
    ASSERT_EQ(client.shares().size(), 1u);
    EXPECT_EQ(client.shares()[0].title, "A title");
    std::vector<std::string> lines;
    // Dumping ordered JSON keeps the fields in the order they were inserted, so comparing text
    // also checks field order.
    for (const auto& event : events) {
        lines.push_back(event.dump());
    }
    EXPECT_THAT(lines, ElementsAre(R"({"share":"init"})", R"({"share":"activate"})",
                                   R"({"share":"link","link":"https://store.example/app","title":"A title",)"
                                   R"("description":"A description","picture":""})",
                                   R"({"share":"logout"})"));
}

}  // namespace
}  // namespace engine
