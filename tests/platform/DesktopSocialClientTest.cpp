/*
 * Checks the desktop share dialog from opening to the result its caller receives. ShareLink opens
 * the dialog, a tap or the back key closes it, and the caller's callback runs only when
 * DeliverPending is called. The fixture records both the links handed over and the results, so
 * tests can tell a completed share from a cancelled or refused one.
 */
#include "platform/sdl/DesktopSocialClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using platform::DesktopSocialClient;

namespace {

class DesktopSocialClientTest : public ::testing::Test {
protected:
    void Share() {
        client.ShareLink(request, [this](const engine::ShareResult& result) { results.push_back(result); });
    }

    // Presses and releases at the button's centre, since a control acts only when both land on it.
    void Tap(const platform::OverlayButton& button) {
        client.PointerDown(button.rect().center());
        client.PointerUp(button.rect().center());
    }

    std::vector<std::string> shared;
    DesktopSocialClient client{[this](const std::string& link) { shared.push_back(link); }};
    const engine::ShareRequest request{"https://example.org/skyquill", "Skyquill", "I beat the eagle!", ""};
    std::vector<engine::ShareResult> results;
};

TEST_F(DesktopSocialClientTest, TheDialogShowsTheTitleDescriptionAndLink) {
    Share();
    EXPECT_TRUE(client.IsShowing());
    std::vector<engine::DrawItem> items;
    client.AppendDrawItems(items);
    for (const std::string& text :
         {request.title, request.description, request.link, std::string("Share"), std::string("Cancel")}) {
        // Looks for a draw item whose whole text equals the string, so joined or shortened text
        // would fail.
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const engine::DrawItem& i) { return i.text == text; }))
            << text;
    }
}

TEST_F(DesktopSocialClientTest, ShareHandsOverTheLinkAndCompletesAtTheNextDelivery) {
    Share();
    Tap(client.shareButton());
    EXPECT_FALSE(client.IsShowing());
    EXPECT_EQ(shared, std::vector<std::string>{request.link});
    EXPECT_TRUE(results.empty()) << "completions wait for their point of the tick";
    client.DeliverPending();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].cancelled);
    EXPECT_EQ(results[0].error, "");
}

TEST_F(DesktopSocialClientTest, CancelAndTheBackKeyCompleteCancelled) {
    for (const bool viaBackKey : {false, true}) {
        // One client serves both rounds, so the second also proves that a cancelled dialog can be
        // opened again.
        results.clear();
        Share();
        viaBackKey ? client.BackKey() : Tap(client.cancelButton());
        client.DeliverPending();
        EXPECT_FALSE(client.IsShowing());
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].cancelled) << (viaBackKey ? "back key" : "Cancel");
    }
    EXPECT_TRUE(shared.empty());
}

TEST_F(DesktopSocialClientTest, ATapThatLeavesTheControlDoesNothing) {
    Share();
    client.PointerDown(client.shareButton().rect().center());
    // The release lands on the other button, and neither may act: the dialog stays open and
    // nothing is delivered.
    client.PointerUp(client.cancelButton().rect().center());
    client.DeliverPending();
    EXPECT_TRUE(client.IsShowing());
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(shared.empty());
}

TEST_F(DesktopSocialClientTest, ASecondShareWhileOpenFailsAndTheFirstStays) {
    Share();
    Share();
    client.DeliverPending();
    // The first result to arrive is the refusal of the second request, because the first is still
    // waiting for the player. Its own result follows as the second entry, with an empty error.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].error.empty());
    EXPECT_TRUE(client.IsShowing());
    Tap(client.shareButton());
    client.DeliverPending();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].error, "");
}

}  // namespace
