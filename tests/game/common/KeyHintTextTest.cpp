/*
 * Checks that the on-screen hints speak of keys to a player with a keyboard and of tapping to one
 * without. Each table row sets the keyboard flag in SetUp, before Shows loads the scene and reads
 * one label back as text. The test then looks for one phrase that must be there and one that must
 * not.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/services/RunServices.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/menu/MenuController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

// A hint in the game's own screens, read where the player has keys and where
// there are only fingers.
struct HintCase {
    const char* name;
    int scene;
    const char* label;
    bool hasKeyboard;
    const char* says;     // found in the label
    // Both searches are case-sensitive, so "Tap" does not match a lower-case "tap".
    const char* saysNot;  // not found in it
};

// GoogleTest picks this up by overload and prints the row's name in failure messages instead of
// its raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class KeyHintTest : public ::testing::TestWithParam<HintCase> {
protected:
    void SetUp() override {
        world.engine().audio().clips().LoadRecipes(std::filesystem::path(SKYQUILL_ASSETS_DIR) / "sounds.json");
        world.services().prefs().SetInt("TotalBulletsPerRound", 50);
        world.services().app().SetHasKeyboard(GetParam().hasKeyboard);
    }

    // The menu's How to play board opened, or a first level's countdown hint shown.
    std::string Shows() {
        world.engine().LoadSceneNow(GetParam().scene);
        world.Ticks(2);
        // Only scene 0 has a board to open. The call goes through the static menu instance, so it
        // has to follow the load and the two ticks.
        if (GetParam().scene == 0) game::MenuController::menuInstance->HowToPlay();
        world.Ticks(1);
        const engine::GameObject* label = world.engine().world().Find(GetParam().label);
        // The placeholder contains none of the wanted phrases, so a missing or hidden label fails
        // the first expectation and prints the reason. The second expectation alone would pass on
        // it.
        if (!label || !label->activeInHierarchy()) return "(not shown)";
        return label->GetComponent<engine::Text>()->text;
    }

    testing_support::TestWorld world{game::RegisterGameTypes, SKYQUILL_ASSETS_DIR};
};

TEST_P(KeyHintTest, NamesKeysOnlyWhereThePlayerHasThem) {
    const std::string shown = Shows();
    EXPECT_NE(shown.find(GetParam().says), std::string::npos) << shown;
    EXPECT_EQ(shown.find(GetParam().saysNot), std::string::npos) << shown;
}

constexpr const char* kHowToPlay = "/Canvas/Boards/DiscriptionBoard/Body";
constexpr const char* kCountdown = "/Canvas/CountdownPage/Hint/Pause";

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyHintTest,
    ::testing::Values(HintCase{"HowToPlayWithKeys", 0, kHowToPlay, true, "Space fires", "pause button"},
                      HintCase{"HowToPlayByTouch", 0, kHowToPlay, false, "Tap the pause button", "Keys:"},
                      HintCase{"CountdownWithKeys", 1, kCountdown, true, "Escape pauses", "Tap"},
                      HintCase{"CountdownByTouch", 1, kCountdown, false, "Tap the pause button", "Escape"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
