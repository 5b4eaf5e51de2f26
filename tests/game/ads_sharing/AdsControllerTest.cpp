/*
 * Drives the ads controller against a scripted ad network and checks what its reports open. One
 * fixture works with the menu, where a finished rewarded show opens the collect board; the other
 * loads a level scene, where it opens the continue board. In both, the game id is set before a
 * controller wakes, and a show's result arrives on a later tick. The controller remembers a
 * pending reward request in a flag that the tests read through its type information.
 */
#include "game/menu/MenuWorld.h"

#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "game/ads_sharing/AdsController.h"
#include "game/level/SceneController.h"
#include "support/LevelState.h"
#include "support/Probe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using engine::ShowResult;
using testing::MenuWorld;

class AdsControllerTest : public ::testing::Test {
protected:
    AdsControllerTest() {
        // The setting has to be in place before a controller's first frame, when it is handed to
        // the network.
        w_.world().services().settings().Set("ads.gameId", "1234567");
        menu_ = &w_.Open();
    }

    // The component is added before the object wakes. Its first frame still needs a tick, so
    // callers tick before they expect the network to be initialised.
    AdsController& NewController() {
        engine::GameObject& object = w_.world().Spawn("AdsController");
        auto& controller = w_.world().Add<AdsController>(object);
        w_.world().Wake(object);
        return controller;
    }

    // Reads the flag as JSON through the registered field, by name, so renaming the field in the
    // type registration breaks these tests.
    static bool WaitsForReward(const AdsController& c) {
        return c.typeInfo()->FindField("isRewardedVideoAd")->write(&c).get<bool>();
    }

    engine::ScriptedAdNetwork& network() { return *w_.world().services().scriptedAds(); }

    // A show, when ready, is reported started and finished at the next tick.
    void WatchRewarded(AdsController& c, ShowResult result) {
        // The outcome is scripted before the request, and the tick then delivers it to the
        // controller.
        network().SetNextResult(result);
        c.DisplayRewardedVideoAd();
        w_.Tick();
    }

    MenuWorld w_;
    MenuController* menu_ = nullptr;
};

TEST_F(AdsControllerTest, EveryControllerInitialisesTheNetworkOnItsFirstFrame) {
    NewController();
    w_.Tick();
    NewController();
    w_.Tick();
    // Two controllers, each given a tick, make two initialisations: the second does not skip the
    // call because the first already made it.
    ASSERT_EQ(network().initializations().size(), 2u);
    for (const auto& init : network().initializations()) {
        EXPECT_EQ(init.gameId, "1234567");
        EXPECT_FALSE(init.testMode);
    }
}

// A row pairs the network's report with the two things that may follow: the board opening and the
// reward flag staying set.
struct ResultCase {
    ShowResult result;
    bool boardShown;
    bool stillWaiting;
};

class AdResultTest : public AdsControllerTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(AdResultTest, OnlyARewardedAdvertisementWatchedToTheEndOpensTheMenuBoard) {
    AdsController& ads = NewController();
    network().SetReady(true);
    w_.Tick();
    // Asking resets the count, so clicks from the set-up do not leak into the check below.
    w_.ClicksSinceLastAsked();
    WatchRewarded(ads, GetParam().result);
    EXPECT_EQ(network().shows(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(w_.ClicksSinceLastAsked(), 1);
    EXPECT_EQ(MenuWorld::Shown(menu_->adsCollectBoard), GetParam().boardShown);
    EXPECT_EQ(WaitsForReward(ads), GetParam().stillWaiting);
    // Finishing the show pays nothing by itself. The coins come when the player clicks the board,
    // as the next test shows.
    EXPECT_EQ(w_.Pref("TotalCoins"), 0);
}

// A skipped or failed show leaves the flag set, so the controller still counts as waiting for a
// reward.
INSTANTIATE_TEST_SUITE_P(Results, AdResultTest,
                         ::testing::Values(ResultCase{ShowResult::Finished, true, false},
                                           ResultCase{ShowResult::Skipped, false, true},
                                           ResultCase{ShowResult::Failed, false, true}));

TEST_F(AdsControllerTest, EachFinishedRewardedAdvertisementOpensTheBoardAgain) {
    AdsController& ads = NewController();
    network().SetReady(true);
    w_.Tick();
    for (int i = 0; i < 2; ++i) {
        WatchRewarded(ads, ShowResult::Finished);
        ASSERT_TRUE(MenuWorld::Shown(menu_->adsCollectBoard));
        // Collecting inside the loop puts the first payout in before the second show, so the
        // totals below add up both.
        menu_->OnAdsCollectBoardClicked();
    }
    // Two rounds at 50 coins and 20 diamonds each give 100 and 40.
    EXPECT_EQ(w_.Pref("TotalCoins"), 100);
    EXPECT_EQ(w_.Pref("TotalDiamonds"), 40);
}

// With nothing ready the rewarded request still clicks and sets the flag, though no show starts.
// The interstitial then clears the flag, so its finished report must not open the board.
TEST_F(AdsControllerTest, NothingReadyOnlyClicksAndAnInterstitialNextClearsTheWait) {
    AdsController& ads = NewController();
    w_.Tick();
    w_.ClicksSinceLastAsked();
    ads.DisplayRewardedVideoAd();
    EXPECT_TRUE(network().shows().empty());
    EXPECT_TRUE(WaitsForReward(ads));
    network().SetReady(true);
    ads.DisplayInterstitialAd();
    // One click per request, including the one that could show nothing.
    EXPECT_EQ(w_.ClicksSinceLastAsked(), 2);
    EXPECT_FALSE(WaitsForReward(ads));
    w_.Tick();
    // The interstitial goes out under the network's default placement, unlike the rewarded show,
    // which names its own.
    EXPECT_EQ(network().shows(), std::vector<std::string>{engine::ScriptedAdNetwork::defaultPlacement});
    EXPECT_FALSE(MenuWorld::Shown(menu_->adsCollectBoard));
}

TEST_F(AdsControllerTest, ALaterControllerSurvivesAndListensButIsNotTheInstance) {
    AdsController& first = NewController();
    AdsController& second = NewController();
    w_.Tick();
    // The first controller to wake keeps the static reference; a later one does not take it over.
    EXPECT_EQ(AdsController::adsInstance.get(), &first);
    network().SetReady(true);
    // Each acts on its own request only: the first never asked for a reward.
    WatchRewarded(second, ShowResult::Finished);
    EXPECT_TRUE(MenuWorld::Shown(menu_->adsCollectBoard));
    EXPECT_FALSE(WaitsForReward(second));
    EXPECT_FALSE(WaitsForReward(first));
    // Both objects must have moved to the persistent scene, so that neither goes away with the
    // menu scene.
    EXPECT_EQ(first.gameObject().sceneId(), engine::Scene::kPersistentId);
    EXPECT_EQ(second.gameObject().sceneId(), engine::Scene::kPersistentId);
}

// Sets the controller up first and loads the level after it, so the tests also depend on the
// controller outliving a scene change. It is held by an object reference, which each test checks
// before use.
class AdsInLevelTest : public ::testing::Test {
protected:
    AdsInLevelTest() {
        world_.services().settings().Set("ads.gameId", "1234567");
        engine::GameObject& object = world_.Spawn("AdsController");
        ads_ = engine::ObjectRef<AdsController>(&world_.Add<AdsController>(object));
        world_.Wake(object);
        world_.engine().LoadSceneNow(1);
        world_.services().scriptedAds()->SetReady(true);
        // Gives the controller a frame in the new scene before a test asks it for a show.
        world_.Ticks(1);
    }

    engine::GameObject& Board() {
        engine::GameObject& board = world_.Spawn("ContinueGamePlayBoard");
        // Closed before it wakes, so an active board at the end can only have been opened by the
        // report.
        board.SetActive(false);
        world_.Wake(board);
        return board;
    }

    // The level controller only holds its board here: it never wakes.
    SceneController& LevelHolding(engine::GameObject& board) {
        SceneController& level = testing_support::LevelState::MakeIdleController(world_);
        level.continueGamePlayBoard = &board;
        return level;
    }

    testing_support::TestWorld world_{[](engine::TypeRegistry& r) {
        RegisterGameTypes(r);
        r.Add<testing_support::Probe>("Probe");
    }};
    engine::ObjectRef<AdsController> ads_;
};

TEST_F(AdsInLevelTest, AFinishedRewardedAdvertisementOpensTheContinueBoard) {
    ASSERT_TRUE(ads_);
    engine::GameObject& board = Board();
    SceneController& level = LevelHolding(board);
    ads_->DisplayRewardedVideoAd();
    world_.Ticks(1);
    EXPECT_TRUE(board.activeSelf());
    // Confirms that the controller whose board opened is the one the game reaches through the
    // static instance.
    EXPECT_EQ(SceneController::instance.get(), &level);
}

TEST_F(AdsInLevelTest, ALevelControllerOnItsWayOutShowsNothing) {
    ASSERT_TRUE(ads_);
    engine::GameObject& board = Board();
    // The level controller is destroyed before the show is even requested, so by the time the
    // report arrives its board must be left alone.
    engine::Destroy(LevelHolding(board).gameObject());
    ads_->DisplayRewardedVideoAd();
    world_.Ticks(1);
    EXPECT_FALSE(board.activeSelf());
}

TEST_F(AdsInLevelTest, WithoutALevelControllerTheReportChangesNothing) {
    ASSERT_TRUE(ads_);
    // With no instance to ask for a board, the finished report must still be handled to the end
    // and clear the flag.
    SceneController::instance = nullptr;
    ads_->DisplayRewardedVideoAd();
    world_.Ticks(1);
    EXPECT_FALSE(ads_->typeInfo()->FindField("isRewardedVideoAd")->write(ads_.get()).get<bool>());
}

}  // namespace
}  // namespace game
