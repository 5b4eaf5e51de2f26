/*
 * Loads the shipped level scenes 1 to 3 and checks how their canvas answers touches, what the
 * pause page covers, when the new player's hint shows and what the retry button calls. SetUp loads
 * the scene named by the test parameter and runs one frame, so a test starts with the countdown up
 * and play not begun. The touch tests find an object by its path, take the centre of its screen
 * rectangle and ask the UI system what a touch there would reach. Paths and positions come from
 * the scene data, so an edit there can fail a test with no change in code.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/input/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/RunServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/level/PauseSystem.h"
#include "game/level/SceneController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The game's own level scenes, as shipped.
class LevelHud : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        world.engine().audio().clips().LoadRecipes(std::filesystem::path(SKYQUILL_ASSETS_DIR) / "sounds.json");
        // Set before the load, because the level takes its magazine size from this preference when
        // it starts.
        world.services().prefs().SetInt("TotalBulletsPerRound", 50);
        world.engine().LoadSceneNow(GetParam());
        world.Ticks(1);  // the first frame: the countdown page is up
    }

    engine::GameObject& At(const std::string& path) {
        engine::GameObject* found = world.engine().world().Find(path);
        // GoogleTest turns the exception into a failure of this one test that names the path,
        // where a null reference could bring down the whole run.
        if (!found) throw std::runtime_error("no object at " + path);
        return *found;
    }
    engine::Vector2 CentreOf(const std::string& path) {
        return At(path).GetComponent<engine::RectTransform>()->ScreenRect().center();
    }

    testing_support::TestWorld world{game::RegisterGameTypes, SKYQUILL_ASSETS_DIR};
};

TEST_P(LevelHud, LabelsHeartsAndPicturesLetTouchesThrough) {
    for (const char* path :
         {"/Canvas/HUD/Score", "/Canvas/HUD/CoinIcon", "/Canvas/HUD/CoinText", "/Canvas/HUD/DiamondIcon",
          "/Canvas/HUD/DiamondText", "/Canvas/HUD/BulletIcon", "/Canvas/HUD/BulletText", "/Canvas/HUD/ReloadLabel",
          "/Canvas/HUD/Heart1", "/Canvas/HUD/Heart2", "/Canvas/HUD/Heart3", "/Canvas/HUD/Heart4",
          "/Canvas/HUD/BossHealthBar", "/Canvas/CountdownPage/CountdownLabel"}) {
        SCOPED_TRACE(path);
        // The object has to be showing, or a null raycast would say nothing about whether it lets
        // touches through.
        ASSERT_TRUE(At(path).activeInHierarchy());
        EXPECT_EQ(world.engine().ui().Raycast(CentreOf(path)), nullptr);
    }
}

TEST_P(LevelHud, ThePauseMusicAndReloadControlsTakeTouchesDuringTheCountdown) {
    // An empty magazine is what brings the reload button up; with the 50 bullets from SetUp the
    // label is in its place.
    game::SceneController::instance->loadedBullets = 0;
    world.Ticks(1);  // the reload control replaces the label
    const struct {
        const char* control;
        const char* tapped;  // where the touch lands
    } controls[] = {{"/Canvas/HUD/PauseButton", "/Canvas/HUD/PauseButton"},
                    {"/Canvas/HUD/MusicSwitch", "/Canvas/HUD/MusicSwitch/MusicOn"},
                    {"/Canvas/HUD/ReloadButton", "/Canvas/HUD/ReloadButton"}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control);
        // The button that takes a touch need not sit on the object touched: a tap on the MusicOn
        // icon must reach the button on its parent, MusicSwitch.
        EXPECT_EQ(world.engine().ui().ControlAt(CentreOf(c.tapped)), At(c.control).GetComponent<engine::Button>());
    }
}

TEST_P(LevelHud, ANewPlayerSeesTheHintThroughTheCountdownWithoutItTakingTouchesOrTime) {
    const std::string hint = "/Canvas/CountdownPage/Hint";
    // Compared again at the end, so showing the hint must not add a saved key such as a mark that
    // it was seen.
    const auto keysBefore = world.services().prefs().all().size();
    ASSERT_TRUE(At(hint).activeInHierarchy());
    for (const char* path : {"/Canvas/CountdownPage/Hint", "/Canvas/CountdownPage/Hint/Fly",
                             "/Canvas/CountdownPage/Hint/Fire", "/Canvas/CountdownPage/Hint/Pause"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(world.engine().ui().Raycast(CentreOf(path)), nullptr);
    }
    // The countdown still lasts 3 s from its first frame, and the hint goes with it.
    world.Ticks(179);
    EXPECT_TRUE(game::SceneController::RunIsOver());
    EXPECT_TRUE(At(hint).activeInHierarchy());
    world.Ticks(1);
    EXPECT_FALSE(game::SceneController::RunIsOver());
    EXPECT_FALSE(At(hint).activeInHierarchy());
    EXPECT_EQ(world.services().prefs().all().size(), keysBefore);
}

TEST_P(LevelHud, APlayerWhoHasScoredOrDownedTheEagleSeesNoHint) {
    const struct {
        int highScore;
        int eagleKilled;
    } players[] = {{1, 0}, {0, 1}, {12, 1}};
    for (const auto& p : players) {
        SCOPED_TRACE(testing::Message() << "high score " << p.highScore << ", eagle " << p.eagleKilled);
        // The rows share one world, so both keys are written for each of them: the second row puts
        // the high score back to 0 to show that the eagle alone hides the hint.
        world.services().prefs().SetInt("LevelOneHighScore", p.highScore);
        world.services().prefs().SetInt("EagleKilled", p.eagleKilled);
        world.engine().LoadSceneNow(GetParam());
        world.Ticks(1);
        // The page itself must be up, otherwise the hint would be inactive merely because its
        // parent is.
        ASSERT_TRUE(At("/Canvas/CountdownPage").activeInHierarchy());
        EXPECT_FALSE(At("/Canvas/CountdownPage/Hint").activeInHierarchy());
    }
}

// Paused over any other page, nothing of that page shows through the pause
// page or takes a tap; the pause page's own controls do.
TEST_P(LevelHud, ThePausePageCoversEveryOtherPage) {
    for (const char* page : {"/Canvas/GameOverPage", "/Canvas/SuccessPage", "/Canvas/ContinueBoard"}) {
        // Opening the three pages together puts their buttons under the pause page in a single
        // run.
        At(page).SetActive(true);
    }
    At("/Level").GetComponent<game::PauseSystem>()->PauseGame();
    world.Ticks(1);
    const engine::GameObject& pause = At("/Canvas/PausePage");
    ASSERT_TRUE(pause.activeInHierarchy());
    const engine::Rect sheet = pause.GetComponent<engine::RectTransform>()->ScreenRect();
    // The sheet may reach beyond the 1920 by 1080 screen but must not stop short of an edge, hence
    // inequalities.
    EXPECT_LE(sheet.x, 0.0f);
    EXPECT_LE(sheet.y, 0.0f);
    EXPECT_GE(sheet.max().x, 1920.0f);
    EXPECT_GE(sheet.max().y, 1080.0f);
    // Full alpha keeps the pages underneath from showing through.
    EXPECT_EQ(pause.GetComponent<engine::Image>()->color.a, 1.0f);
    for (const char* covered :
         {"/Canvas/GameOverPage/ContinueWithAdBoard/WatchAdButton",
          "/Canvas/GameOverPage/ContinueWithAdBoard/NoThanksButton", "/Canvas/GameOverPage/QuitButton",
          "/Canvas/GameOverPage/RetryButton", "/Canvas/GameOverPage/LeaveButton", "/Canvas/SuccessPage/ReplayButton",
          "/Canvas/SuccessPage/MenuButton", "/Canvas/ContinueBoard/ContinueButton", "/Canvas/HUD/PauseButton",
          "/Canvas/HUD/MusicSwitch"}) {
        SCOPED_TRACE(covered);
        const engine::Button* hit = world.engine().ui().ControlAt(CentreOf(covered));
        // Another control may lie at the same point, such as one of the pause page's own, so null
        // is not demanded, only that the covered button is not the one hit.
        EXPECT_NE(hit, At(covered).GetComponent<engine::Button>());
    }
    for (const char* own : {"/Canvas/PausePage/ResumeButton", "/Canvas/PausePage/LeaveButton"}) {
        SCOPED_TRACE(own);
        EXPECT_EQ(world.engine().ui().ControlAt(CentreOf(own)), At(own).GetComponent<engine::Button>());
    }
}

// Retry after a death does what Replay does after a win: the time scale
// runs again, then this same level loads.
TEST_P(LevelHud, RetryIsBoundAsReplay) {
    // Copies the bindings in their stored order, so the comparison also fails when the same two
    // calls are bound the other way round.
    const auto calls = [this](const char* path) {
        std::vector<std::pair<std::string, std::optional<int>>> made;
        for (const engine::ButtonBinding& b : At(path).GetComponent<engine::Button>()->bindings) {
            made.emplace_back(b.call, b.argument);
        }
        return made;
    };
    // The argument is the test parameter, so each level's buttons must carry that level's own
    // number.
    const std::vector<std::pair<std::string, std::optional<int>>> expected{{"PauseSystem.ResumeGameOnly", std::nullopt},
                                                                           {"SceneController.LoadScene", GetParam()}};
    EXPECT_EQ(calls("/Canvas/GameOverPage/RetryButton"), expected);
    EXPECT_EQ(calls("/Canvas/SuccessPage/ReplayButton"), expected);
}

// Both touch markers show beside the hint, neither under it.
TEST_P(LevelHud, TheHintClearsTheTouchMarkers) {
    const engine::Rect hint = At("/Canvas/CountdownPage/Hint").GetComponent<engine::RectTransform>()->ScreenRect();
    const game::SceneController& level = *game::SceneController::instance;
    for (const engine::GameObject* marker : {level.touchHandleLeftPass.get(), level.touchHandleRightPass.get()}) {
        ASSERT_TRUE(marker && marker->activeInHierarchy());
        const engine::Vector3 centre = marker->transform().position();
        // Half the size on either side of the centre gives two opposite corners in world units;
        // the camera turns them into screen pixels, the space the hint's rectangle is in.
        const engine::Vector2 half = marker->GetComponent<engine::SpriteRenderer>()->size * 0.5f;
        const engine::Vector2 low = engine::Camera::WorldToScreenPoint({centre.x - half.x, centre.y - half.y, 0.0f});
        const engine::Vector2 high = engine::Camera::WorldToScreenPoint({centre.x + half.x, centre.y + half.y, 0.0f});
        SCOPED_TRACE(marker->name);
        // Two rectangles are apart when one ends at or before the start of the other on either
        // axis, so a single true term is enough and touching edges pass.
        EXPECT_TRUE(high.x <= hint.x || low.x >= hint.max().x || high.y <= hint.y || low.y >= hint.max().y);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelHud, ::testing::Values(1, 2, 3));

}  // namespace
