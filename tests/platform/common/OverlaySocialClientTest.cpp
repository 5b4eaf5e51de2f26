/*
 * Checks the share dialog of OverlaySocialClient: what it draws, where its buttons lie and how
 * each way out of it ends. ShareLink opens the dialog and takes a completion, a tap or the back
 * key closes it, and DeliverPending then runs the completion. The fixture records the two outputs
 * apart: links handed over go to shared, completions to results. Tests compare the two to see what
 * happens at the tap and what waits for delivery.
 */
#include "platform/common/OverlaySocialClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using platform::OverlaySocialClient;

namespace {

class OverlaySocialClientTest : public ::testing::Test {
protected:
    void Share() {
        client.ShareLink(request, [this](const engine::ShareResult& result) { results.push_back(result); });
    }

    // Presses and releases at the same point, which the client takes as one tap on that button.
    void Tap(const platform::OverlayButton& button) {
        client.PointerDown(button.rect().center());
        client.PointerUp(button.rect().center());
    }

    std::vector<std::string> shared;
    // The handler writes to shared through this whenever a link is handed over; shared is declared
    // first, so it outlives the client.
    OverlaySocialClient client{[this](const std::string& link) { shared.push_back(link); }};
    const engine::ShareRequest request{"https://example.org/skyquill", "Skyquill", "I beat the eagle!", ""};
    std::vector<engine::ShareResult> results;
};

TEST_F(OverlaySocialClientTest, TheDialogShowsTheTitleDescriptionAndLink) {
    Share();
    EXPECT_TRUE(client.IsShowing());
    std::vector<engine::DrawItem> items;
    client.AppendDrawItems(items);
    for (const std::string& text :
         {request.title, request.description, request.link, std::string("Share"), std::string("Cancel")}) {
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const engine::DrawItem& i) { return i.text == text; }))
            << text;
    }
}

// The dialog is one of the game's boards: its art comes from the game's
// sprites, and Share sits on the left of Cancel as on the game's share board.
TEST_F(OverlaySocialClientTest, TheDialogIsDrawnLikeTheGamesShareBoard) {
    Share();
    std::vector<engine::DrawItem> items;
    client.AppendDrawItems(items);
    std::vector<std::string> sprites;
    for (const engine::DrawItem& item : items) {
        // Items without a sprite, such as plain text, are left out, so each name collected must
        // have a file.
        if (!item.sprite.empty()) sprites.emplace_back(item.sprite);
    }
    for (const char* board : {"menu/board_dim", "menu/board_panel", "menu/board_button"}) {
        EXPECT_NE(std::find(sprites.begin(), sprites.end(), board), sprites.end()) << board;
    }
    const std::filesystem::path art = std::filesystem::path(SKYQUILL_ASSETS_DIR) / "sprites";
    // Sprite names carry neither folder root nor extension: menu/board_dim stands for
    // sprites/menu/board_dim.svg under the assets.
    for (const std::string& sprite : sprites) EXPECT_TRUE(std::filesystem::exists(art / (sprite + ".svg"))) << sprite;
    EXPECT_LT(client.shareButton().rect().center().x, client.cancelButton().rect().center().x);
}

// A double tap on the menu's share offer (its board's Share link button)
// must not land on the dialog's controls too.
TEST_F(OverlaySocialClientTest, TheControlsLieClearOfTheMenusShareOffer) {
    const engine::Rect offer{600.0f, 285.0f, 320.0f, 110.0f};
    const auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
        // The comparisons are strict, so rectangles that merely touch do not overlap: a button
        // starting at x 920, where the offer ends, would pass.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    Share();
    for (const platform::OverlayButton* control : {&client.shareButton(), &client.cancelButton()}) {
        EXPECT_FALSE(overlaps(control->rect(), offer)) << control->rect().x << ", " << control->rect().y;
    }
}

TEST_F(OverlaySocialClientTest, ShareHandsOverTheLinkAndCompletesAtTheNextDelivery) {
    Share();
    Tap(client.shareButton());
    EXPECT_FALSE(client.IsShowing());
    // The link goes out during the tap itself, before DeliverPending; only the completion is held
    // back.
    EXPECT_EQ(shared, std::vector<std::string>{request.link});
    EXPECT_TRUE(results.empty()) << "completions wait for their point of the tick";
    client.DeliverPending();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].cancelled);
    EXPECT_EQ(results[0].error, "");
}

TEST_F(OverlaySocialClientTest, CancelAndTheBackKeyCompleteCancelled) {
    for (const bool viaBackKey : {false, true}) {
        // Both rounds use the same client, so the second also shows that a cancelled dialog can be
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

TEST_F(OverlaySocialClientTest, ATapThatLeavesTheControlDoesNothing) {
    Share();
    client.PointerDown(client.shareButton().rect().center());
    // Released on Cancel after a press on Share: neither button may act, so the dialog stays open
    // without a result.
    client.PointerUp(client.cancelButton().rect().center());
    client.DeliverPending();
    EXPECT_TRUE(client.IsShowing());
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(shared.empty());
}

TEST_F(OverlaySocialClientTest, ASecondShareWhileOpenFailsAndTheFirstStays) {
    Share();
    Share();
    client.DeliverPending();
    // The refusal of the second request arrives first, because the first request is still open.
    // Its own completion follows as results[1] after the tap, without an error.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].error.empty());
    EXPECT_TRUE(client.IsShowing());
    Tap(client.shareButton());
    client.DeliverPending();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].error, "");
}

}  // namespace
