/*
 * Wins each shipped level and compares the two lines the success page then shows with text built
 * from the test case. The test stores the coin total and the bought flag first, then loads the
 * level, waits out the countdown, collects the run's coins and drops the boss's health to zero.
 * The saved total is counted from the price held in the menu prefab, so the cases carry no prices
 * of their own.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/services/RunServices.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/level/SceneController.h"
#include "game/menu/MenuController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

// A win in one of the game's own levels, with some coins saved before it and
// the next level bought or not; the page names the boss and the next step.
struct StepCase {
    // Also becomes the test's name, so it has to be unique and made of letters and digits only.
    const char* name;
    int level;
    // Negative for a surplus: -40 saves 40 coins more than the price.
    int coinsBelowPrice;  // saved before the win, counted from the next level's price
    bool nextBought;
    int coinsInRun;  // collected in the won run, banked with the win
    const char* boss;
    const char* next;  // empty: the last level
    enum class Says { Open, Buyable, Short, AllDone } says;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class NextStepTest : public ::testing::TestWithParam<StepCase> {
protected:
    void SetUp() override {
        world.engine().audio().clips().LoadRecipes(std::filesystem::path(SKYQUILL_ASSETS_DIR) / "sounds.json");
        world.services().prefs().SetInt("TotalBulletsPerRound", 50);
    }

    // Anything but level 1 gets the price of scene 3, so do not ask for the last level, which has
    // no next one.
    int PriceAfter(int level) {
        const auto& menu = *world.engine()
                                .world()
                                .subsystems()
                                .Get<engine::PrefabLibrary>()
                                .Get("menu/Menu")
                                .GetComponent<game::MenuController>();
        return level == 1 ? menu.unlockPriceScene2 : menu.unlockPriceScene3;
    }

    std::string SuccessPageSays() {
        world.engine().LoadSceneNow(GetParam().level);
        // The countdown takes 180 ticks, which leaves 20 of play.
        world.Ticks(200);  // through the countdown
        // Collected before the boss falls, because the win banks them and the page's sum includes
        // them.
        for (int coin = 0; coin < GetParam().coinsInRun; ++coin) game::SceneController::instance->OnCoinCollected();
        game::SceneController::instance->eagleCurrentHealth = 0;
        world.Ticks(100);  // the boss's fall, then the page
        const auto text = [this](const char* path) {
            const engine::GameObject* label = world.engine().world().Find(path);
            // A missing or hidden label gives a readable marker, so the comparison fails with text
            // instead of a crash.
            return label && label->activeInHierarchy() ? label->GetComponent<engine::Text>()->text : "(not shown)";
        };
        return text("/Canvas/SuccessPage/NextStep/Headline") + "\n" + text("/Canvas/SuccessPage/NextStep/Next");
    }

    testing_support::TestWorld world{game::RegisterGameTypes, SKYQUILL_ASSETS_DIR};
};

TEST_P(NextStepTest, TheSuccessPageSaysWhatTheWinOpenedOrWhatTheNextLevelStillNeeds) {
    const StepCase& c = GetParam();
    // The last level has no next name and so no price; 0 makes the saved total 0 as well.
    const int price = c.next[0] ? PriceAfter(c.level) : 0;
    // A gap of 3 saves price - 3, so 3 coins from the run reach the price exactly and 2 leave the
    // player one short.
    world.services().prefs().SetInt("TotalCoins", price - c.coinsBelowPrice);
    world.services().prefs().SetInt(c.level == 1 ? "PadlockStateScene2" : "PadlockStateScene3", c.nextBought ? 1 : 0);

    const std::string beaten = std::string("The ") + c.boss + " is beaten!\n";  // the headline, then the next step
    std::string expected;
    switch (c.says) {
        case StepCase::Says::Open: expected = beaten + c.next + " is open: play it from the menu."; break;
        case StepCase::Says::Buyable:
            expected = beaten + c.next + " can be bought in the menu for " + std::to_string(price) + " coins.";
            break;
        case StepCase::Says::Short:
            // The coins still missing are counted after banking: a gap of 3 with 2 collected asks
            // for 1 more.
            expected = beaten + c.next + " costs " + std::to_string(price) +
                       " coins: " + std::to_string(c.coinsBelowPrice - c.coinsInRun) + " more to collect.";
            break;
        case StepCase::Says::AllDone: expected = beaten + "Every boss is down: well flown."; break;
    }
    EXPECT_EQ(SuccessPageSays(), expected);
}

using Says = StepCase::Says;

// The rows sit close to the boundary: one coin missing after the win reads as short, none missing
// as buyable, and a level already bought reads as open whatever the coins.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextStepTest,
    ::testing::Values(StepCase{"LevelOneWithNoCoins", 1, 250, false, 0, "eagle", "Level two", Says::Short},
                      StepCase{"LevelOneOneCoinShort", 1, 1, false, 0, "eagle", "Level two", Says::Short},
                      StepCase{"LevelOneTheRunsCoinsMakeItUp", 1, 3, false, 3, "eagle", "Level two", Says::Buyable},
                      StepCase{"LevelOneTheRunsCoinsFallShort", 1, 3, false, 2, "eagle", "Level two", Says::Short},
                      StepCase{"LevelOneJustEnough", 1, 0, false, 0, "eagle", "Level two", Says::Buyable},
                      StepCase{"LevelOneMoreThanEnough", 1, -40, false, 0, "eagle", "Level two", Says::Buyable},
                      StepCase{"LevelOneWithLevelTwoBought", 1, 0, true, 0, "eagle", "Level two", Says::Open},
                      StepCase{"LevelTwoShort", 2, 100, false, 0, "vulture", "Level three", Says::Short},
                      StepCase{"LevelTwoWithLevelThreeBought", 2, 100, true, 0, "vulture", "Level three", Says::Open},
                      StepCase{"LevelThree", 3, 0, false, 0, "owl", "", Says::AllDone}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
