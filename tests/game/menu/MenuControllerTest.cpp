/*
 * Drives the menu controller inside a small game world and checks what it shows and what it
 * stores: the first frame, purchases, magazine upgrades, rewards, the reset, links and the music
 * switch. A typical test seeds preferences, opens the menu, ticks once so that the first frame has
 * run, calls a button handler directly and then compares preferences, texts and shown objects. The
 * order matters, because values the menu read at its start can differ from the stored ones later.
 * Many tests call ClicksSinceLastAsked just before the press to discard earlier clicks.
 */
#include "MenuWorld.h"

#include "engine/services/PreferenceStore.h"
#include "engine/services/Trace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace game {
namespace {

using testing::MenuWorld;

// ---- Start-up: what the first frame reads and shows.

struct MagazineRow {
    int stored;
    const char* perRound;
    const char* upgradeTo;
    int base;
    int storedAfter;
};

class MagazineBoardTest : public ::testing::TestWithParam<MagazineRow> {};

TEST_P(MagazineBoardTest, ShowsTheSizeAndTheNextUpgrade) {
    const MagazineRow row = GetParam();
    MenuWorld w;
    w.SetPref("TotalBulletsPerRound", row.stored);
    MenuController& menu = w.Open();
    w.Tick();
    EXPECT_EQ(MenuWorld::TextOf(menu.perRoundText), row.perRound);
    EXPECT_EQ(MenuWorld::TextOf(menu.upgradeToText), row.upgradeTo);
    // The field is looked up by name in the type information instead of being read as a member;
    // write returns its value in a form that compares with an int.
    EXPECT_EQ(menu.typeInfo()->FindField("bulletsInitialRounds")->write(&menu), row.base);
    // A stored 0 has become 50 by now, so a player without a magazine size gets the smallest one
    // written back. The other rows keep their value.
    EXPECT_EQ(w.Pref("TotalBulletsPerRound"), row.storedAfter);
}

// The known sizes go from 50 to 150 in steps of 25, and each names the following one as its
// upgrade; 150 is the last and shows N/A.
INSTANTIATE_TEST_SUITE_P(Rows, MagazineBoardTest,
                         ::testing::Values(MagazineRow{0, "50", "75", 50, 50}, MagazineRow{50, "50", "75", 50, 50},
                                           MagazineRow{75, "75", "100", 75, 75},
                                           MagazineRow{100, "100", "125", 100, 100},
                                           MagazineRow{125, "125", "150", 125, 125},
                                           MagazineRow{150, "150", "N/A", 150, 150},
                                           // Any other size leaves the board as the scene has it.
                                           MagazineRow{60, "-", "-", 50, 60}));

struct LockRow {
    int stored;
    bool locked;
    bool unlocked;
};

class LockPicturesTest : public ::testing::TestWithParam<LockRow> {};

TEST_P(LockPicturesTest, FirstFrameShowsEachLockAsSaved) {
    const LockRow row = GetParam();
    MenuWorld w;
    w.SetPref("PadlockState", row.stored);
    w.SetPref("PadlockStateScene2", row.stored);
    w.SetPref("PadlockStateScene3", row.stored);
    MenuController& menu = w.Open();
    w.Tick();
    EXPECT_EQ(MenuWorld::Shown(menu.padlockLocked), row.locked);
    EXPECT_EQ(MenuWorld::Shown(menu.shadowImage), row.locked);
    EXPECT_EQ(MenuWorld::Shown(menu.padlockUnlocked), row.unlocked);
    for (const auto* level : {&menu.padlockLockedScene2, &menu.padlockLockedScene3}) {
        EXPECT_EQ(MenuWorld::Shown(*level), row.locked);
    }
    // For levels two and three the play button goes with the unlocked picture, so a locked level
    // offers no way to start it.
    for (const auto* level :
         {&menu.padlockUnlockedScene2, &menu.padlockUnlockedScene3, &menu.playButtonScene2, &menu.playButtonScene3}) {
        EXPECT_EQ(MenuWorld::Shown(*level), row.unlocked);
    }
}

// The fixture starts every picture shown, so "other" values change nothing.
INSTANTIATE_TEST_SUITE_P(States, LockPicturesTest,
                         ::testing::Values(LockRow{0, true, false}, LockRow{1, false, true}, LockRow{2, true, true}));

// 0 marks the red bird and 1 the purple one. With 2 neither mark is touched, and both stay shown
// as they started.
struct BirdRow {
    int stored;
    bool red;
    bool purple;
};

class CheckMarkTest : public ::testing::TestWithParam<BirdRow> {};

TEST_P(CheckMarkTest, FirstFrameMarksTheSavedBird) {
    const BirdRow row = GetParam();
    MenuWorld w;
    w.SetPref("ActiveBirdNumber", row.stored);
    MenuController& menu = w.Open();
    w.Tick();
    EXPECT_EQ(MenuWorld::Shown(menu.checkMarkRedBird), row.red);
    EXPECT_EQ(MenuWorld::Shown(menu.checkMarkPurpleBird), row.purple);
}

INSTANTIATE_TEST_SUITE_P(Birds, CheckMarkTest,
                         ::testing::Values(BirdRow{0, true, false}, BirdRow{1, false, true}, BirdRow{2, true, true}));

TEST(MenuDisplayTest, ShowsTheSavedScoresAndTotalsEveryFrame) {
    MenuWorld w;
    w.SetPref("LevelOneHighScore", 12);
    w.SetPref("LevelTwoHighScore", 7);
    // A negative score is printed as it is, not raised to 0.
    w.SetPref("LevelThreeHighScore", -3);
    MenuController& menu = w.Open();
    w.Tick();
    // The totals change after the first frame, so the texts can match only if the menu reads them
    // again on the second.
    w.SetPref("TotalCoins", 250);
    w.SetPref("TotalDiamonds", 4);
    w.Tick();
    EXPECT_EQ(MenuWorld::TextOf(menu.level1HighScoreText), "12");
    EXPECT_EQ(MenuWorld::TextOf(menu.level2HighScoreText), "7");
    EXPECT_EQ(MenuWorld::TextOf(menu.level3HighScoreText), "-3");
    EXPECT_EQ(MenuWorld::TextOf(menu.totalSavedCoins), "250");
    EXPECT_EQ(MenuWorld::TextOf(menu.totalSavedDiamonds), "4");
}

// ---- Purchases.

enum class Item { Bird, LevelTwo, LevelThree };

// eagleKilled and vultureKilled are the extra conditions of the levels: level two needs the eagle
// beaten, level three the vulture. The bird needs neither, as the row that buys it has both at 0.
struct PurchaseCase {
    const char* name;
    Item item;
    int coins;
    int diamonds;
    int eagleKilled;
    int vultureKilled;
    bool bought;
};

class PurchaseTest : public ::testing::TestWithParam<PurchaseCase> {
public:
    // Public and static because RefusalReasonTest presses the same buttons through it.
    static void Buy(MenuController& menu, Item item) {
        if (item == Item::Bird) menu.UnlockBird();
        if (item == Item::LevelTwo) menu.UnlockSceneTwo();
        if (item == Item::LevelThree) menu.UnlockSceneThree();
    }
};

TEST_P(PurchaseTest, PaysWhenTheTotalReachesThePriceElseShowsItsBoard) {
    const PurchaseCase c = GetParam();
    MenuWorld w;
    w.SetPref("TotalCoins", c.coins);
    w.SetPref("TotalDiamonds", c.diamonds);
    w.SetPref("EagleKilled", c.eagleKilled);
    w.SetPref("VultureKilled", c.vultureKilled);
    MenuController& menu = w.Open();
    w.Tick();
    // Discards the clicks counted so far, so the single click expected below belongs to the
    // purchase alone.
    w.ClicksSinceLastAsked();

    Buy(menu, c.item);

    // Key, board and padlock are picked by item so that the checks below are written once; the
    // last arm of each choice is level three.
    const char* key = c.item == Item::Bird       ? "PadlockState"
                      : c.item == Item::LevelTwo ? "PadlockStateScene2"
                                                 : "PadlockStateScene3";
    const MenuController::Ref& board = c.item == Item::Bird       ? menu.messageBoardPurpleBird
                                       : c.item == Item::LevelTwo ? menu.messageBoardScene2
                                                                  : menu.messageBoardScene3;
    const MenuController::Ref& padlock = c.item == Item::Bird       ? menu.padlockLocked
                                         : c.item == Item::LevelTwo ? menu.padlockLockedScene2
                                                                    : menu.padlockLockedScene3;
    // The price the menu is expected to charge, in diamonds for the bird and in coins for the
    // levels. It is written out again here, so a change of price has to reach this line too.
    const int price = c.item == Item::Bird ? 30 : c.item == Item::LevelTwo ? 500 : 1000;
    // For these three items a refused press clicks just as a paid one does.
    EXPECT_EQ(w.ClicksSinceLastAsked(), 1);
    EXPECT_EQ(w.Pref(key), c.bought ? 1 : 0);
    // The board and the padlock are opposites of the purchase: paying removes the padlock and
    // keeps the board hidden, while a refusal shows the board and leaves the padlock.
    EXPECT_EQ(MenuWorld::Shown(board), !c.bought);
    EXPECT_EQ(MenuWorld::Shown(padlock), !c.bought);
    // Only the currency the item is priced in may change. Level three with 1200 coins leaves 1200
    // - 1000 = 200, and the diamonds stay as they were.
    EXPECT_EQ(w.Pref("TotalCoins"), c.coins - (c.bought && c.item != Item::Bird ? price : 0));
    EXPECT_EQ(w.Pref("TotalDiamonds"), c.diamonds - (c.bought && c.item == Item::Bird ? price : 0));
    // The new total shows on the next frame.
    w.Tick();
    EXPECT_EQ(MenuWorld::TextOf(menu.totalSavedCoins), std::to_string(w.Pref("TotalCoins")));
    EXPECT_EQ(MenuWorld::TextOf(menu.totalSavedDiamonds), std::to_string(w.Pref("TotalDiamonds")));
}

// Each item has a row that meets its price and one that is a single unit short. The levels also
// have a row with 5000 coins but the wrong boss beaten, so money and boss are tested apart. The
// short bird row has 5000 coins and the short level two row 100 diamonds, which shows that the
// other currency does not help.
INSTANTIATE_TEST_SUITE_P(
    Items, PurchaseTest,
    ::testing::Values(PurchaseCase{"BirdAtExactlyItsPrice", Item::Bird, 0, 30, 0, 0, true},
                      PurchaseCase{"BirdOneDiamondShort", Item::Bird, 5000, 29, 1, 1, false},
                      PurchaseCase{"LevelTwoAtExactlyItsPrice", Item::LevelTwo, 500, 0, 1, 0, true},
                      PurchaseCase{"LevelTwoOneCoinShort", Item::LevelTwo, 499, 100, 1, 1, false},
                      PurchaseCase{"LevelTwoBeforeTheEagle", Item::LevelTwo, 5000, 0, 0, 1, false},
                      PurchaseCase{"LevelThreeWithTheVulture", Item::LevelThree, 1200, 0, 0, 1, true},
                      PurchaseCase{"LevelThreeBeforeTheVulture", Item::LevelThree, 5000, 0, 1, 0, false},
                      PurchaseCase{"LevelThreeOneCoinShort", Item::LevelThree, 999, 0, 1, 1, false}),
    [](const ::testing::TestParamInfo<PurchaseCase>& row) { return std::string(row.param.name); });

// The locks are stored as 1 before the menu opens, so it starts out knowing the items as bought.
// Money and bosses would allow each purchase, which leaves the locks as the reason for the
// silence.
TEST(PurchaseRefusalTest, AnItemBoughtOnAnEarlierVisitIsRefusedSilently) {
    MenuWorld w;
    w.SetPref("PadlockState", 1);
    w.SetPref("PadlockStateScene2", 1);
    w.SetPref("PadlockStateScene3", 1);
    w.SetPref("EagleKilled", 1);
    w.SetPref("VultureKilled", 1);
    w.SetPref("TotalCoins", 5000);
    w.SetPref("TotalDiamonds", 500);
    MenuController& menu = w.Open();
    w.Tick();
    w.ClicksSinceLastAsked();
    menu.UnlockBird();
    menu.UnlockSceneTwo();
    menu.UnlockSceneThree();
    EXPECT_EQ(w.ClicksSinceLastAsked(), 0);
    EXPECT_EQ(w.Pref("TotalCoins"), 5000);
    EXPECT_EQ(w.Pref("TotalDiamonds"), 500);
}

// Unlike an item bought on an earlier visit, this one is not refused silently. The first press
// leaves 700 - 500 = 200 coins, below the price, so the second shows the board and clicks, and
// nothing more is charged.
TEST(PurchaseRefusalTest, ASecondBuyInTheSameVisitComparesTheNewTotalAgain) {
    MenuWorld w;
    w.SetPref("TotalCoins", 700);
    w.SetPref("EagleKilled", 1);
    MenuController& menu = w.Open();
    w.Tick();
    menu.UnlockSceneTwo();
    w.Tick();
    w.ClicksSinceLastAsked();
    menu.UnlockSceneTwo();
    EXPECT_TRUE(MenuWorld::Shown(menu.messageBoardScene2));
    EXPECT_EQ(w.ClicksSinceLastAsked(), 1);
    EXPECT_EQ(w.Pref("TotalCoins"), 200);
}

// Another run of the game (a second browser tab) buys while this menu is
// open: the press shows what is stored and charges nothing.
struct BoughtElsewhereCase {
    const char* name;
    const char* key;
    // The value the other run writes: 1 for a lock or the share reward, 75 for one magazine step.
    int stored;
    // A member pointer lets one test body press any of the handlers; they all take no arguments
    // and return nothing.
    void (MenuController::*buy)();
};

class BoughtElsewhereTest : public ::testing::TestWithParam<BoughtElsewhereCase> {};

TEST_P(BoughtElsewhereTest, IsNotSoldAgain) {
    const BoughtElsewhereCase c = GetParam();
    MenuWorld w;
    w.SetPref("TotalCoins", 5000);
    w.SetPref("TotalDiamonds", 500);
    w.SetPref("EagleKilled", 1);
    w.SetPref("VultureKilled", 1);
    MenuController& menu = w.Open();
    w.Tick();
    // Written after the first frame, so the menu started from "not bought" while the store now
    // says "bought". Coins, diamonds and boss flags are ample, so only a fresh look at the store
    // can prevent the charge.
    w.SetPref(c.key, c.stored);

    (menu.*c.buy)();

    EXPECT_EQ(w.Pref(c.key), c.stored);
    EXPECT_EQ(w.Pref("TotalCoins"), 5000);
    EXPECT_EQ(w.Pref("TotalDiamonds"), 500);
}

INSTANTIATE_TEST_SUITE_P(
    Items, BoughtElsewhereTest,
    ::testing::Values(BoughtElsewhereCase{"Bird", "PadlockState", 1, &MenuController::UnlockBird},
                      BoughtElsewhereCase{"LevelTwo", "PadlockStateScene2", 1, &MenuController::UnlockSceneTwo},
                      BoughtElsewhereCase{"LevelThree", "PadlockStateScene3", 1, &MenuController::UnlockSceneThree},
                      BoughtElsewhereCase{"Magazine", "TotalBulletsPerRound", 75, &MenuController::AddBulletsCapacity},
                      BoughtElsewhereCase{"ShareReward", "FacebookShared", 1, &MenuController::OnCollectClicked}),
    [](const ::testing::TestParamInfo<BoughtElsewhereCase>& row) { return std::string(row.param.name); });

// A press on an outdated menu also brings its display up to date within the same call: no tick
// runs between the presses and the checks, yet the padlock is gone, the play button is shown and
// the capacity is 75.
TEST(BoughtElsewhereShownTest, TheMenuShowsWhatTheOtherRunBought) {
    MenuWorld w;
    w.SetPref("EagleKilled", 1);
    w.SetPref("TotalCoins", 5000);
    MenuController& menu = w.Open();
    w.Tick();
    w.SetPref("PadlockStateScene2", 1);
    w.SetPref("TotalBulletsPerRound", 75);
    menu.UnlockSceneTwo();
    menu.AddBulletsCapacity();
    EXPECT_FALSE(MenuWorld::Shown(menu.padlockLockedScene2));
    EXPECT_TRUE(MenuWorld::Shown(menu.playButtonScene2));
    EXPECT_EQ(menu.bulletsCapacity, 75);
    EXPECT_EQ(MenuWorld::TextOf(menu.perRoundText), "75");
}

struct ReasonCase {
    const char* name;
    Item item;
    int coins;
    int diamonds;
    // One flag for whichever boss matters to the item: it is stored as VultureKilled for level
    // three and as EagleKilled for the others.
    int bossKilled;
    // Only fragments are compared, so the wording between them is free. saysNot holds words that
    // would send the player after something that is not missing, such as "Beat" once the eagle is
    // beaten.
    std::vector<std::string> says;
    std::vector<std::string> saysNot;
};

class RefusalReasonTest : public ::testing::TestWithParam<ReasonCase> {};

// A new player learns from the board what the item costs and what is missing.
TEST_P(RefusalReasonTest, TheBoardOfARefusedPurchaseSaysWhy) {
    const ReasonCase c = GetParam();
    MenuWorld w;
    w.SetPref("TotalCoins", c.coins);
    w.SetPref("TotalDiamonds", c.diamonds);
    w.SetPref(c.item == Item::LevelThree ? "VultureKilled" : "EagleKilled", c.bossKilled);
    MenuController& menu = w.Open();
    w.Tick();
    PurchaseTest::Buy(menu, c.item);
    const MenuController::Label& reason = c.item == Item::Bird       ? menu.purpleBirdReason
                                          : c.item == Item::LevelTwo ? menu.scene2Reason
                                                                     : menu.scene3Reason;
    const std::string text = MenuWorld::TextOf(reason);
    // The search is case-sensitive, so "You have" and "you have" in the rows also fix where a
    // sentence begins.
    for (const std::string& part : c.says) EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    for (const std::string& part : c.saysNot) EXPECT_EQ(text.find(part), std::string::npos) << part << " in " << text;
}

// Level two is tried with both conditions unmet (40 coins, eagle alive), with only the eagle
// missing (800 coins) and with only the coins missing (499, eagle beaten), as each combination has
// its own text.
INSTANTIATE_TEST_SUITE_P(
    Items, RefusalReasonTest,
    ::testing::Values(
        ReasonCase{"BirdShortOfDiamonds", Item::Bird, 900, 12, 1, {"30 diamonds", "you have 12"}, {"coins"}},
        ReasonCase{"LevelTwoShortAndEagleAlive",
                   Item::LevelTwo,
                   40,
                   0,
                   0,
                   {"Beat the eagle in level 1", "500 coins", "You have 40"},
                   {}},
        ReasonCase{"LevelTwoPaidForButEagleAlive",
                   Item::LevelTwo,
                   800,
                   0,
                   0,
                   {"Beat the eagle in level 1", "You have the 500 coins"},
                   {"Collect"}},
        ReasonCase{"LevelTwoShortOnly", Item::LevelTwo, 499, 0, 1, {"500 coins", "you have 499"}, {"Beat"}},
        ReasonCase{"LevelThreeShortAndVultureAlive",
                   Item::LevelThree,
                   0,
                   0,
                   0,
                   {"Beat the vulture in level 2", "1000 coins", "open level 3"},
                   {}}),
    [](const ::testing::TestParamInfo<ReasonCase>& row) { return std::string(row.param.name); });

// 9 diamonds are one short of the price. With 100, the second press buys 75 and the loop goes on
// to 100, 125 and 150, so the sixth press is refused for the size and not for the money, since 60
// diamonds remain.
TEST(MagazineUpgradeTest, ARefusedUpgradeSaysWhyOnTheBoardAndABoughtOneClearsIt) {
    MenuWorld w;
    w.SetPref("TotalDiamonds", 9);
    MenuController& menu = w.Open();
    w.Tick();
    menu.OpenBulletsContainer();
    EXPECT_EQ(MenuWorld::TextOf(menu.magazineReason), "");
    menu.AddBulletsCapacity();
    EXPECT_EQ(MenuWorld::TextOf(menu.magazineReason), "An upgrade costs 10 diamonds; you have 9.");
    w.SetPref("TotalDiamonds", 100);
    w.Tick();
    menu.AddBulletsCapacity();
    EXPECT_EQ(MenuWorld::TextOf(menu.magazineReason), "");
    for (int i = 0; i < 3; ++i) {
        menu.AddBulletsCapacity();
        w.Tick();
    }
    // An ASSERT, because the text checked next makes sense only at the largest size.
    ASSERT_EQ(w.Pref("TotalBulletsPerRound"), 150);
    menu.AddBulletsCapacity();
    EXPECT_EQ(MenuWorld::TextOf(menu.magazineReason), "The magazine is already full.");
    // Opened again, the board starts without an old reason.
    menu.TurnOffMessageBoard();
    menu.OpenBulletsContainer();
    EXPECT_EQ(MenuWorld::TextOf(menu.magazineReason), "");
}

// Each payment or reward builds on the one before it in the same tick.
TEST(SameTickTest, PaymentsAndRewardsInOneTickAddUp) {
    MenuWorld w;
    w.SetPref("TotalCoins", 600);
    w.SetPref("TotalDiamonds", 45);
    w.SetPref("EagleKilled", 1);
    MenuController& menu = w.Open();
    w.Tick();
    menu.UnlockBird();
    menu.AddBulletsCapacity();
    menu.UnlockSceneTwo();
    menu.OnAdsCollectBoardClicked();
    menu.OnAdsCollectBoardClicked();
    // Coins: 600 - 500 + 100 = 200. Diamonds: 45 - 40 + 40 = 45. If a handler started from the
    // totals of the last tick, its write would undo the payments and rewards made since then.
    EXPECT_EQ(w.Pref("TotalCoins"), 600 - 500 + 2 * 50);
    EXPECT_EQ(w.Pref("TotalDiamonds"), 45 - 30 - 10 + 2 * 20);
}

// 20 diamonds pay for exactly two steps, 50 to 75 to 100. With no tick in between, the second
// press has to start from the size and the total that the first one left.
TEST(SameTickTest, TwoUpgradesInOneTickGiveTwoSteps) {
    MenuWorld w;
    w.SetPref("TotalDiamonds", 20);
    MenuController& menu = w.Open();
    w.Tick();
    menu.AddBulletsCapacity();
    menu.AddBulletsCapacity();
    EXPECT_EQ(w.Pref("TotalBulletsPerRound"), 100);
    EXPECT_EQ(w.Pref("TotalDiamonds"), 0);
}

struct SaturationCase {
    const char* name;
    int coins;
    int diamonds;
    void (MenuController::*operation)();
    int coinsAfter;
    int diamondsAfter;
};

class SaturationTest : public ::testing::TestWithParam<SaturationCase> {};

// Signed overflow is undefined in C++, so a sum beyond INT_MAX has to be limited rather than left
// to wrap, which could turn a fortune into a debt.
TEST_P(SaturationTest, SumsStopAtTheEndsOfTheIntegerRange) {
    const SaturationCase c = GetParam();
    MenuWorld w;
    w.SetPref("TotalCoins", c.coins);
    w.SetPref("TotalDiamonds", c.diamonds);
    MenuController& menu = w.Open();
    // A negative price makes buying the bird add diamonds: INT_MAX - 1 - (-100) would pass the end
    // of the range, so the total stops at INT_MAX. The rows that do not buy the bird are
    // unaffected.
    menu.unlockPriceBird = -100;
    w.Tick();
    (menu.*c.operation)();
    EXPECT_EQ(w.Pref("TotalCoins"), c.coinsAfter);
    EXPECT_EQ(w.Pref("TotalDiamonds"), c.diamondsAfter);
}

// ShareReward overshoots by just one in both currencies: it starts 199 coins and 49 diamonds below
// INT_MAX and adds 200 and 50. AdReward starts 10 coins below and adds 50, with the diamonds
// already at the limit.
INSTANTIATE_TEST_SUITE_P(
    Sums, SaturationTest,
    ::testing::Values(
        SaturationCase{"AdReward", INT_MAX - 10, INT_MAX, &MenuController::OnAdsCollectBoardClicked, INT_MAX, INT_MAX},
        SaturationCase{"ShareReward", INT_MAX - 199, INT_MAX - 49, &MenuController::OnCollectClicked, INT_MAX, INT_MAX},
        SaturationCase{"NegativePrice", 0, INT_MAX - 1, &MenuController::UnlockBird, 0, INT_MAX}),
    [](const ::testing::TestParamInfo<SaturationCase>& row) { return std::string(row.param.name); });

// ---- Magazine upgrades.

TEST(MagazineUpgradeTest, FourUpgradesLeadFrom50To150AndAFifthDoesNothing) {
    MenuWorld w;
    // Four upgrades at 10 diamonds each leave 45 - 40 = 5.
    w.SetPref("TotalDiamonds", 45);
    MenuController& menu = w.Open();
    w.Tick();
    for (int i = 0; i < 4; ++i) {
        menu.AddBulletsCapacity();
        w.Tick();
    }
    EXPECT_EQ(MenuWorld::TextOf(menu.perRoundText), "150");
    EXPECT_EQ(MenuWorld::TextOf(menu.upgradeToText), "N/A");
    EXPECT_EQ(w.Pref("TotalDiamonds"), 5);
    w.ClicksSinceLastAsked();
    menu.AddBulletsCapacity();
    EXPECT_EQ(w.ClicksSinceLastAsked(), 0);
    EXPECT_EQ(w.Pref("TotalBulletsPerRound"), 150);
    EXPECT_EQ(w.Pref("TotalDiamonds"), 5);
}

// A refused upgrade behaves differently from a refused bird or level: it makes no click, and the
// bird's message board stays hidden.
TEST(MagazineUpgradeTest, ExactlyThePriceIsEnoughAndOneLessIsRefusedWithoutASign) {
    for (const int diamonds : {10, 9}) {
        // Adds the amount to any failure message. The world is built anew on each pass, so the
        // purchase made with 10 diamonds does not carry over to the pass with 9.
        SCOPED_TRACE(diamonds);
        MenuWorld w;
        w.SetPref("TotalDiamonds", diamonds);
        MenuController& menu = w.Open();
        w.Tick();
        w.ClicksSinceLastAsked();
        menu.AddBulletsCapacity();
        const bool bought = diamonds == 10;
        EXPECT_EQ(w.Pref("TotalBulletsPerRound"), bought ? 75 : 50);
        EXPECT_EQ(w.Pref("TotalDiamonds"), bought ? 0 : 9);
        EXPECT_EQ(w.ClicksSinceLastAsked(), bought ? 1 : 0);
        EXPECT_EQ(menu.bulletsCapacity, bought ? 75 : 50);
        EXPECT_FALSE(MenuWorld::Shown(menu.messageBoardPurpleBird));
    }
}

// ---- Rewards.

TEST(AdRewardTest, TwoWatchedAdvertisementsPay100CoinsAnd40Diamonds) {
    MenuWorld w;
    MenuController& menu = w.Open();
    w.Tick();
    for (int i = 0; i < 2; ++i) {
        // Shown by the test itself, so that the check after the press proves that collecting hides
        // it again. Each round pays 50 coins and 20 diamonds.
        menu.adsCollectBoard->SetActive(true);
        menu.OnAdsCollectBoardClicked();
        EXPECT_FALSE(MenuWorld::Shown(menu.adsCollectBoard));
        w.Tick();
    }
    EXPECT_EQ(w.Pref("TotalCoins"), 100);
    EXPECT_EQ(w.Pref("TotalDiamonds"), 40);
    EXPECT_EQ(MenuWorld::TextOf(menu.totalSavedCoins), "100");
}

// stored is the share flag before the menu opens. 0 pays 200 coins, so 10 becomes 210. 1 pays
// nothing but still hides the board, clicks and logs out, so those steps do not depend on the
// payment. 2 does none of this.
struct ShareCollectCase {
    int stored;
    int coinsAfter;
    bool boardHidden;
    int clicks;
    int logOuts;
};

class ShareCollectTest : public ::testing::TestWithParam<ShareCollectCase> {};

TEST_P(ShareCollectTest, PaysOnlyWhileTheMenuReadTheRewardAsNotCollected) {
    const ShareCollectCase c = GetParam();
    MenuWorld w;
    w.SetPref("TotalCoins", 10);
    w.SetPref("FacebookShared", c.stored);
    MenuController& menu = w.Open();
    w.Tick();
    w.ClicksSinceLastAsked();
    menu.collectBoard->SetActive(true);
    menu.OnCollectClicked();
    EXPECT_EQ(w.Pref("TotalCoins"), c.coinsAfter);
    EXPECT_EQ(!MenuWorld::Shown(menu.collectBoard), c.boardHidden);
    EXPECT_EQ(w.ClicksSinceLastAsked(), c.clicks);
    EXPECT_EQ(w.world().services().scriptedSocial()->logOuts(), c.logOuts);
}

INSTANTIATE_TEST_SUITE_P(Stored, ShareCollectTest,
                         ::testing::Values(ShareCollectCase{0, 210, true, 1, 1}, ShareCollectCase{1, 10, true, 1, 1},
                                           ShareCollectCase{2, 10, false, 0, 0}));

TEST(ShareRewardTest, IsPaidOnceAcrossMenuVisits) {
    MenuWorld w;
    MenuController& first = w.Open();
    w.Tick();
    first.OnCollectClicked();
    // The menu's own copy stays; the stored flag is what later visits read.
    EXPECT_EQ(first.facebookShared, 0);
    EXPECT_EQ(w.Pref("FacebookShared"), 1);
    // The second menu starts from the stored 1, so its press pays nothing and the totals stay at a
    // single reward.
    MenuController& second = w.Reopen();
    w.Tick();
    second.OnCollectClicked();
    EXPECT_EQ(w.Pref("TotalCoins"), 200);
    EXPECT_EQ(w.Pref("TotalDiamonds"), 50);
}

// ---- Reset.

class ResetTest : public ::testing::Test {
protected:
    // The process id keeps the file names apart when several test processes run at once. The store
    // and the trace are replaced before a test opens the menu, so its saves go to this file and
    // its log lines to trace_.
    ResetTest() {
        file_ = std::filesystem::temp_directory_path() / ("skyquill_reset_" + std::to_string(getpid()) + ".json");
        w_.prefs() = engine::PreferenceStore(file_);
        w_.world().services().trace() = engine::Trace(trace_);
    }
    // If no file was written, remove returns false and the clean-up still succeeds.
    ~ResetTest() override { std::filesystem::remove(file_); }

    // Saving at once puts known values on disk before the reset. With a value of 1, a key the
    // reset keeps can be told from one it sets to 0.
    void SaveEveryKeyAs(int value) {
        for (const char* key : kAllKeys) w_.SetPref(key, value);
        w_.prefs().Save();
    }

    static constexpr const char* kAllKeys[] = {
        "ActiveBirdNumber", "PadlockState",      "PadlockStateScene2", "PadlockStateScene3", "EagleKilled",
        "VultureKilled",    "OwlKilled",         "TotalCoins",         "TotalDiamonds",      "TotalBulletsPerRound",
        "FacebookShared",   "LevelOneHighScore", "LevelTwoHighScore",  "LevelThreeHighScore"};

    MenuWorld w_;
    std::filesystem::path file_;
    std::ostringstream trace_;
};

TEST_F(ResetTest, WritesTheStartValuesKeepsTheBirdAndScoresAndSavesThemAll) {
    SaveEveryKeyAs(1);
    // 1 is not a magazine size, so this key gets one the board can show.
    w_.SetPref("TotalBulletsPerRound", 125);
    MenuController& menu = w_.Open();
    w_.Tick();
    w_.ClicksSinceLastAsked();
    menu.ResetButton();

    // What a crash would leave on disk once the writer has written the reset.
    w_.prefs().WaitForSaves();
    // A second store loaded from the same file sees what reached the disk, not what the menu's
    // store holds in memory.
    engine::PreferenceStore onDisk(file_);
    onDisk.Load();
    // Coins and diamonds survive along with the bird and the high scores. The locks, boss flags,
    // share flag and magazine size go back to 0.
    const std::map<std::string, int> expected = {
        {"ActiveBirdNumber", 1},  {"PadlockState", 0},         {"PadlockStateScene2", 0}, {"PadlockStateScene3", 0},
        {"EagleKilled", 0},       {"VultureKilled", 0},        {"OwlKilled", 0},          {"TotalCoins", 1},
        {"TotalDiamonds", 1},     {"TotalBulletsPerRound", 0}, {"FacebookShared", 0},     {"LevelOneHighScore", 1},
        {"LevelTwoHighScore", 1}, {"LevelThreeHighScore", 1}};
    for (const auto& [key, value] : expected) {
        // -99 is not an expected value, so a key absent from the file fails here instead of
        // passing as 0.
        EXPECT_EQ(onDisk.GetInt(key, -99), value) << key;
    }
    EXPECT_EQ(w_.ClicksSinceLastAsked(), 0);
    w_.Tick();
    EXPECT_EQ(MenuWorld::TextOf(menu.totalSavedCoins), "1");
    // The open menu keeps showing the size it had, although the stored one is 0. A menu that
    // starts from a stored 0 shows 50, as MagazineBoardTest checks.
    EXPECT_EQ(MenuWorld::TextOf(menu.perRoundText), "125");
}

TEST_F(ResetTest, LogsTwoLinesWithTheLockReadOnTheFirstFrame) {
    w_.SetPref("PadlockState", 1);
    MenuController& menu = w_.Open();
    w_.Tick();
    menu.ResetButton();
    menu.ResetButton();
    const std::string log = trace_.str();
    EXPECT_NE(log.find(R"("log":"Reset Button Clicked")"), std::string::npos) << log;
    // The cached lock, not the 0 just written.
    const std::string cached = R"("log":"Saved number in padlock is 1")";
    const auto first = log.find(cached);
    ASSERT_NE(first, std::string::npos) << log;
    // The search goes on one character past the first hit, so it needs a second line. That line
    // still says 1 after the first reset, which means a reset does not refresh the cached lock.
    EXPECT_NE(log.find(cached, first + 1), std::string::npos) << log;
}

// ---- Links and the music button.

TEST(MenuLinksTest, RateAndAboutOpenTheirOwnAddressesFromTheSettings) {
    MenuWorld w;
    w.world().services().settings().Set("store.gameUrl", "market://details?id=game");
    w.world().services().settings().Set("store.developerUrl", "https://store.example/dev");
    MenuController& menu = w.Open();
    w.Tick();
    menu.RateUs();
    menu.AboutUS();
    // Comparing whole lists checks three things: each button opens its own address, they open in
    // the order pressed, and nothing else is opened.
    EXPECT_EQ(w.world().services().app().openedUrls(),
              (std::vector<std::string>{"market://details?id=game", "https://store.example/dev"}));
    EXPECT_EQ(w.ClicksSinceLastAsked(), 2);
}

TEST(MusicButtonTest, TurnsTheSwitchOverAndClicksOnlyWhenTurningItOn) {
    MenuWorld w;
    MenuController& menu = w.Open();
    w.Tick();
    w.ClicksSinceLastAsked();
    // The music starts switched on, so the first press turns it off without a click and the second
    // turns it on with one.
    menu.MusicOnOff();
    EXPECT_FALSE(w.registry().musicIsOn);
    EXPECT_FALSE(MenuWorld::Shown(menu.musicOnPrefab));
    EXPECT_TRUE(MenuWorld::Shown(menu.musicOffPrefab));
    EXPECT_EQ(w.ClicksSinceLastAsked(), 0);
    menu.MusicOnOff();
    EXPECT_TRUE(w.registry().musicIsOn);
    EXPECT_TRUE(MenuWorld::Shown(menu.musicOnPrefab));
    EXPECT_FALSE(MenuWorld::Shown(menu.musicOffPrefab));
    EXPECT_EQ(w.ClicksSinceLastAsked(), 1);
}

TEST(MusicButtonTest, AMenuOpenedWithTheMusicOffShowsTheOffIconAndTheSwitchStillTurnsItOn) {
    MenuWorld w;
    // The switch is kept in the registry, outside the menu. It is set before Open, so the menu has
    // to take its icons from it and must not turn the music back on while starting.
    w.registry().musicIsOn = false;
    MenuController& menu = w.Open();
    w.Tick();
    EXPECT_FALSE(w.registry().musicIsOn);
    EXPECT_FALSE(MenuWorld::Shown(menu.musicOnPrefab));
    EXPECT_TRUE(MenuWorld::Shown(menu.musicOffPrefab));
    menu.MusicOnOff();
    EXPECT_TRUE(w.registry().musicIsOn);
    EXPECT_TRUE(MenuWorld::Shown(menu.musicOnPrefab));
}

}  // namespace
}  // namespace game
