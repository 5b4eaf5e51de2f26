/*
 * Runs the share button's controller against a scripted social client: start-up, the request it
 * sends and what it does when the share ends. A request is recorded at once, while its outcome
 * arrives on the next tick, and the tests use that gap to leave the scene or destroy objects in
 * between. A successful share opens the menu's collect board unless the reward was already taken,
 * and a cancelled or failed one logs out.
 */
#include "game/menu/MenuWorld.h"

#include "engine/core/Objects.h"
#include "game/ads_sharing/FacebookController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using testing::MenuWorld;

class FacebookControllerTest : public ::testing::Test {
protected:
    FacebookControllerTest() {
        // Stored before a controller exists; the link in the share request is expected to match
        // this text exactly.
        w_.world().services().settings().Set("share.link", "https://store.example/details?id=game");
        menu_ = &w_.Open();
    }

    FacebookController& NewController() {
        engine::GameObject& object = w_.world().Spawn("Menu");
        auto& controller = w_.world().Add<FacebookController>(object);
        w_.world().Wake(object);
        return controller;
    }

    engine::ScriptedSocialClient& client() { return *w_.world().services().scriptedSocial(); }

    MenuWorld w_;
    MenuController* menu_ = nullptr;
};

// The first controller finds the client uninitialised and initialises it, which counts no
// activation. The second finds it ready and reports an activation instead.
TEST_F(FacebookControllerTest, InitialisesTheClientOnceAndReportsActivationsAfter) {
    NewController();
    EXPECT_TRUE(client().IsInitialized());
    EXPECT_EQ(client().activations(), 0);
    NewController();
    EXPECT_EQ(client().activations(), 1);
}

TEST_F(FacebookControllerTest, SharesTheGamesLinkAndClicksAtOnce) {
    FacebookController& facebook = NewController();
    w_.Tick();
    // Resets the click count after the start-up tick, so the next count covers the button alone.
    w_.ClicksSinceLastAsked();
    facebook.ShareLinkButton();
    // No tick has run since the button was pressed, so the click cannot be waiting for the share
    // to end.
    EXPECT_EQ(w_.ClicksSinceLastAsked(), 1);
    ASSERT_EQ(client().shares().size(), 1u);
    const engine::ShareRequest& request = client().shares()[0];
    EXPECT_EQ(request.link, "https://store.example/details?id=game");
    EXPECT_EQ(request.title, "Play This Awesome Skyquill Game");
    EXPECT_EQ(request.description, "Download it from Play Store");
    EXPECT_EQ(request.picture, "");
    // The board must stay closed here because the outcome has not been delivered yet.
    EXPECT_FALSE(MenuWorld::Shown(menu_->collectBoard));
}

// storedShared is the saved preference, where 1 means the reward was already collected. An empty
// error with cancelled false stands for a share that went through.
struct ShareCase {
    const char* name;
    bool cancelled;
    const char* error;
    int storedShared;
    bool boardShown;
    int logOuts;
};

class ShareEndTest : public FacebookControllerTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareEndTest, OpensTheRewardBoardOnlyAfterASuccessfulShareBeforeTheRewardWasCollected) {
    const ShareCase c = GetParam();
    FacebookController& facebook = NewController();
    // Saved after the controller woke, so the second row passes only if the preference is read
    // later than that.
    w_.SetPref("FacebookShared", c.storedShared);
    client().SetNextResult({c.cancelled, c.error});
    facebook.ShareLinkButton();
    w_.Tick();
    EXPECT_EQ(MenuWorld::Shown(menu_->collectBoard), c.boardShown);
    // A cancelled share and a failed one each log out exactly once, while a successful one keeps
    // the login.
    EXPECT_EQ(client().logOuts(), c.logOuts);
    // Opening the board pays nothing yet.
    EXPECT_EQ(w_.Pref("TotalCoins"), 0);
}

INSTANTIATE_TEST_SUITE_P(Results, ShareEndTest,
                         ::testing::Values(ShareCase{"WentThrough", false, "", 0, true, 0},
                                           ShareCase{"WentThroughAfterTheReward", false, "", 1, false, 0},
                                           ShareCase{"Cancelled", true, "", 0, false, 1},
                                           ShareCase{"Failed", false, "no network", 0, false, 1}),
                         [](const ::testing::TestParamInfo<ShareCase>& row) { return std::string(row.param.name); });

TEST_F(FacebookControllerTest, AShareEndingAfterTheMenuSceneWasLeftIsDropped) {
    FacebookController& facebook = NewController();
    // A cancelled outcome is scripted because it leaves a trace: if it reached the controller, the
    // log-out count would be 1 and not 0.
    client().SetNextResult({true, ""});
    facebook.ShareLinkButton();
    w_.world().engine().LoadSceneNow(1);
    w_.Tick();
    EXPECT_EQ(client().logOuts(), 0);
}

TEST_F(FacebookControllerTest, AShareEndingAfterItsMenuWasDestroyedInTheSameTickIsDropped) {
    FacebookController& facebook = NewController();
    // The reference is copied first, because the menu that holds it is destroyed before the check.
    const MenuController::Ref board = menu_->collectBoard;
    facebook.ShareLinkButton();
    // Both objects go between the request and the tick, so the outcome comes back to a controller
    // that is itself being destroyed.
    engine::Destroy(facebook.gameObject());
    engine::Destroy(menu_->gameObject());
    w_.Tick();
    EXPECT_FALSE(MenuWorld::Shown(board));
}

TEST_F(FacebookControllerTest, AShareEndingAsItsMenuGoesShowsNothing) {
    FacebookController& facebook = NewController();
    const MenuController::Ref board = menu_->collectBoard;
    facebook.ShareLinkButton();
    // Here the controller lives on and only the menu goes, so the outcome can still reach a
    // handler that finds no menu to show a board on.
    engine::Destroy(menu_->gameObject());
    w_.Tick();
    EXPECT_FALSE(MenuWorld::Shown(board));
    EXPECT_EQ(MenuController::menuInstance.get(), nullptr);
}

}  // namespace
}  // namespace game
