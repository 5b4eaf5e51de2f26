/*
 * Tests the level controller on the small scenes: its event subscriptions, first frame, labels,
 * best scores, boss damage and kill, banking of pickups, the continue after a death, the page
 * buttons and the magazine. Each test builds a LevelScene, then calls the controller's handlers or
 * sets its fields directly. It runs ticks only where the result is the update's work, so the tests
 * also fix which effects are immediate and which wait for a tick. Times are counted in ticks, 60
 * to the second, and taking the recorded sounds empties the record, so each check sees only what
 * came after the last one.
 */
#include "LevelScene.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioManager.h"
#include "game/flight/PlayerController.h"
#include "game/level/CountdownText.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/BulletsPool.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using level_testing::LevelScene;
using Clips = std::vector<std::string>;

namespace {

using game::SceneController;

// The eight channels the controller listens on, each with a way to take the
// controller's own handler off again (which fails for any other handler).
struct Channel {
    const char* name;
    std::function<std::size_t()> count;
    std::function<void(SceneController*)> unsubscribe;
};

template <class Owner> Channel Of(const char* name, engine::EventChannel<Owner>& channel, auto unsubscribe) {
    // The count is read through the captured reference on each call, so a Channel made once
    // reports later changes. The reference stays good because the channels passed in are static
    // members.
    return {name, [&channel] { return channel.count(); }, unsubscribe};
}

// Unsubscribe takes the handler as a template argument, fixed at compile time, so each channel
// needs a lambda of its own and cannot share one that is given the handler at run time.
std::vector<Channel> ControllerChannels() {
    using game::BulletBehaviour;
    using game::BulletsPool;
    using game::CountdownText;
    using game::PlayerController;
    return {
        Of("OnPlayerScored", PlayerController::OnPlayerScored,
           [](SceneController* c) {
               PlayerController::OnPlayerScored.Unsubscribe<&SceneController::OnPlayerScored>(c);
           }),
        Of("OnCoinCollected", PlayerController::OnCoinCollected,
           [](SceneController* c) {
               PlayerController::OnCoinCollected.Unsubscribe<&SceneController::OnCoinCollected>(c);
           }),
        Of("OnDiamondCollected", PlayerController::OnDiamondCollected,
           [](SceneController* c) {
               PlayerController::OnDiamondCollected.Unsubscribe<&SceneController::OnDiamondCollected>(c);
           }),
        Of("OnPlayerDied", PlayerController::OnPlayerDied,
           [](SceneController* c) { PlayerController::OnPlayerDied.Unsubscribe<&SceneController::OnPlayerDied>(c); }),
        Of("OnHeadShotHit", BulletBehaviour::OnHeadShotHit,
           [](SceneController* c) { BulletBehaviour::OnHeadShotHit.Unsubscribe<&SceneController::OnHeadShotHit>(c); }),
        Of("OnChestShotHit", BulletBehaviour::OnChestShotHit,
           [](SceneController* c) {
               BulletBehaviour::OnChestShotHit.Unsubscribe<&SceneController::OnChestShotHit>(c);
           }),
        Of("OnCountDownFinished", CountdownText::OnCountDownFinished,
           [](SceneController* c) {
               // The spelling differs between the two sides: OnCountDownFinished is the channel,
               // OnCountdownFinished the controller's handler.
               CountdownText::OnCountDownFinished.Unsubscribe<&SceneController::OnCountdownFinished>(c);
           }),
        Of("OnBulletFired", BulletsPool::OnBulletFired,
           [](SceneController* c) { BulletsPool::OnBulletFired.Unsubscribe<&SceneController::OnBulletFired>(c); }),
    };
}

TEST(SceneControllerChannels, ReEnablingLeavesExactlyOneControllerHandlerOnEachChannel) {
    LevelScene scene;
    SceneController& level = scene.level();
    level.setEnabled(false);
    // Nothing else in the small scene listens on these channels, so the count must drop to zero
    // and not just by one.
    for (const Channel& c : ControllerChannels()) EXPECT_EQ(c.count(), 0u) << c.name;
    level.setEnabled(true);
    for (const Channel& c : ControllerChannels()) {
        EXPECT_EQ(c.count(), 1u) << c.name;
        // A count of one does not say whose handler it is; taking off the controller's own and
        // finding zero does. The controller is deaf to these events afterwards, so nothing after
        // this loop may rely on them.
        c.unsubscribe(&level);
        EXPECT_EQ(c.count(), 0u) << c.name << " held some other handler";
    }
}

TEST(SceneControllerChannels, ASceneChangeLeavesOnlyTheNewControllersHandlers) {
    LevelScene scene;
    // The reference turns false once its object is gone, which shows that the old controller did
    // not survive the load and that the one handler found below belongs to the new one.
    const engine::ObjectRef<SceneController> first = &scene.level();
    scene.engine().world().RequestSceneLoad(2);
    // The load happens at the end of this tick, so the new controller must have subscribed by
    // then, before a frame of its own.
    scene.Ticks(1);
    ASSERT_EQ(scene.engine().world().activeSceneIndex(), 2);
    EXPECT_FALSE(first);
    for (const Channel& c : ControllerChannels()) {
        EXPECT_EQ(c.count(), 1u) << c.name;
        c.unsubscribe(&scene.level());
        EXPECT_EQ(c.count(), 0u) << c.name;
    }
}

// ---- First frame -------------------------------------------------------

struct BirdCase {
    int bird;
    bool player1;         // a clone of the red bird is made
    bool player2;         // a clone of the purple bird is made
    std::size_t bullets;  // pooled objects made
    std::size_t casings;
};

void PrintTo(const BirdCase& c, std::ostream* os) { *os << "bird " << c.bird; }

class FirstFrameByBird : public ::testing::TestWithParam<BirdCase> {};

TEST_P(FirstFrameByBird, ClonesTheChosenBirdAndItsPools) {
    const BirdCase& c = GetParam();
    LevelScene scene({.bird = c.bird});
    SceneController& level = scene.level();
    // Counts the filled slots and checks each on the way. EXPECT can be used in a lambda that
    // returns a value, where ASSERT would not compile because it returns nothing.
    const auto count = [](const std::vector<SceneController::Ref>& list) {
        std::size_t made = 0;
        for (const auto& entry : list) {
            // The lists keep three entries whichever bird is chosen, and slots with nothing to
            // hold stay empty: bird 0 makes no casings, bird 2 makes neither kind.
            if (!entry) continue;
            ++made;
            EXPECT_FALSE(entry->activeSelf());
            EXPECT_EQ(entry->parentObject(), entry->world().Find("/Pool"));
        }
        return made;
    };
    ASSERT_EQ(level.bulletsPool.size(), 3u);
    ASSERT_EQ(level.bulletsCoverPool.size(), 3u);
    EXPECT_EQ(count(level.bulletsPool), c.bullets);
    EXPECT_EQ(count(level.bulletsCoverPool), c.casings);
    EXPECT_EQ(bool(level.player1), c.player1);
    EXPECT_EQ(bool(level.player2), c.player2);
    for (const auto* bird : {&level.player1, &level.player2}) {
        if (!*bird) continue;
        EXPECT_EQ((*bird)->name, c.bird == 0 ? "RedBird" : "PurpleBird");
        EXPECT_FLOAT_EQ((*bird)->transform().position().x, -12.0f);
        EXPECT_FLOAT_EQ((*bird)->transform().position().y, 1.5f);
        EXPECT_EQ((*bird)->parentObject(), nullptr);
    }
}

// Bird 0 is the red one and has no casings, bird 1 is the purple one with both pools filled. Bird
// 2 matches neither, and the level must still start, with no bird and empty slots.
INSTANTIATE_TEST_SUITE_P(Birds, FirstFrameByBird,
                         ::testing::Values(BirdCase{0, true, false, 3, 0}, BirdCase{1, false, true, 3, 3},
                                           BirdCase{2, false, false, 0, 0}));

TEST(SceneControllerFirstFrame, SetsTheRunUpAndShowsTheCountdown) {
    // 75 differs from the default of 50, so a magazine size fixed in the code would not pass.
    LevelScene scene({.magazine = 75});
    SceneController& level = scene.level();
    EXPECT_EQ(level.bulletCapacity, 75);
    EXPECT_EQ(level.loadedBullets, 75);
    EXPECT_EQ(level.eagleCurrentHealth, 10);
    EXPECT_FLOAT_EQ(scene.Object("/Canvas/HealthBar").GetComponent<engine::Slider>()->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(scene.Object("/Canvas/HealthBar").GetComponent<engine::Slider>()->value(), 10.0f);
    EXPECT_TRUE(level._gameOver());
    EXPECT_FALSE(level._enemyBirdKilled());
    EXPECT_TRUE(scene.Shown("/Canvas/CountdownPage"));
    EXPECT_FALSE(scene.Shown("/Canvas/SuccessPage"));
    EXPECT_FALSE(scene.Shown("/Canvas/GameOverPage"));
    EXPECT_EQ(scene.Text("/Canvas/CountdownPage/Label"), "3");
}

TEST(SceneControllerFirstFrame, PlacesTheMarkersAndTakesTheAnchorsOnTheWorldPlane) {
    LevelScene scene;
    SceneController& level = scene.level();
    ASSERT_TRUE(level.touchHandleLeftPass);
    ASSERT_TRUE(level.touchHandleRightPass);
    EXPECT_EQ(level.touchHandleLeftPass->name, "LeftMarker");
    EXPECT_FLOAT_EQ(level.touchHandleLeftPass->transform().position().x, -12.0f);
    EXPECT_FLOAT_EQ(level.touchHandleLeftPass->transform().position().y, -4.8f);
    EXPECT_FLOAT_EQ(level.touchHandleRightPass->transform().position().x, 12.0f);
    EXPECT_FLOAT_EQ(level.touchHandleRightPass->transform().position().y, -4.8f);
    // A head-up anchor lands where its rect is: (1500, 1000) px is (10, 8.52).
    EXPECT_NEAR(level.collectedCoinPos.x, 10.0f, 1e-4);
    EXPECT_NEAR(level.collectedCoinPos.y, 460.0f / 54.0f, 1e-4);
    EXPECT_NEAR(level.collectedLifePos.x, (96.0f - 960.0f) / 54.0f, 1e-4);
    // A world anchor keeps x and y; z is dropped.
    EXPECT_FLOAT_EQ(level.collectedDiamondPos.x, 3.0f);
    EXPECT_FLOAT_EQ(level.collectedDiamondPos.y, 4.0f);
    EXPECT_FLOAT_EQ(level.collectedDiamondPos.z, 0.0f);
}

// ---- Labels, pages, scoring --------------------------------------------

TEST(SceneControllerLabels, EveryTickWritesTheElevenCountsButNotScoreOrDiamonds) {
    LevelScene scene;
    SceneController& level = scene.level();
    scene.state().Set("score", 4);
    scene.state().Set("coins", 12);
    // A negative count must appear as it is, so the labels do not clamp.
    scene.state().Set("diamonds", -3);
    level.loadedBullets = 7;
    scene.Ticks(1);
    EXPECT_EQ(scene.Text("/Canvas/Bullets"), "7");
    EXPECT_EQ(scene.Text("/Canvas/Coins"), "12");
    for (const char* page : {"/Canvas/SuccessPage", "/Canvas/GameOverPage", "/Canvas/PausePage"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(scene.Text(std::string(page) + "/Score"), "4");
        EXPECT_EQ(scene.Text(std::string(page) + "/Coins"), "12");
        EXPECT_EQ(scene.Text(std::string(page) + "/Diamonds"), "-3");
    }
    // These two keep the text from the scene data, because they are written by the scoring and
    // diamond handlers, which are not called here.
    EXPECT_EQ(scene.Text("/Canvas/Score"), "as loaded");
    EXPECT_EQ(scene.Text("/Canvas/Diamonds"), "as loaded");
}

TEST(SceneControllerLabels, PickupsCountAndOnlyTheDiamondLabelFollowsAtOnce) {
    LevelScene scene;
    SceneController& level = scene.level();
    level.OnCoinCollected();
    level.OnDiamondCollected();
    level.OnDiamondCollected();
    EXPECT_EQ(scene.state().Get<int>("coins"), 1);
    EXPECT_EQ(scene.Text("/Canvas/Diamonds"), "2");
    // Still the number from the last tick: the coin handler only counts, while the diamond handler
    // also writes its label.
    EXPECT_EQ(scene.Text("/Canvas/Coins"), "0");
    scene.Ticks(1);
    EXPECT_EQ(scene.Text("/Canvas/Coins"), "1");
}

struct ScoreCase {
    const char* what;
    int scene;
    int savedBest;
    int points;
    // Every best-score key after scoring: levels one, two, three.
    int one, two, three;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.what; }

class BestScores : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(BestScores, AreStoredOnlyWhenBeatenAndOnlyUnderTheLevelsKey) {
    const ScoreCase& c = GetParam();
    LevelScene scene({.scene = c.scene});
    for (const char* key : {"LevelOneHighScore", "LevelTwoHighScore", "LevelThreeHighScore"}) {
        // The three keys start equal, so a write under the wrong one shows up as a change.
        scene.prefs().SetInt(key, c.savedBest);
    }
    // Each call adds one point and the checks follow without a tick, so the handler itself must
    // write both the label and the saved best. With 3 saved, three points leave it at 3 and the
    // fourth makes it 4.
    for (int i = 0; i < c.points; ++i) scene.level().OnPlayerScored();
    EXPECT_EQ(scene.level().score, c.points);
    EXPECT_EQ(scene.Text("/Canvas/Score"), std::to_string(c.points));
    EXPECT_EQ(scene.prefs().GetInt("LevelOneHighScore"), c.one);
    EXPECT_EQ(scene.prefs().GetInt("LevelTwoHighScore"), c.two);
    EXPECT_EQ(scene.prefs().GetInt("LevelThreeHighScore"), c.three);
}

// Scene 4 is the same level under a number that has no key: its points still count and reach the
// label, but no saved best may change.
INSTANTIATE_TEST_SUITE_P(Scoring, BestScores,
                         ::testing::Values(ScoreCase{"an equal score is not stored", 1, 3, 3, 3, 3, 3},
                                           ScoreCase{"one more point is", 1, 3, 4, 4, 3, 3},
                                           ScoreCase{"level two writes only its own key", 2, 3, 5, 3, 5, 3},
                                           ScoreCase{"level three writes only its own key", 3, 0, 1, 0, 0, 1},
                                           ScoreCase{"another scene writes none", 4, 0, 2, 0, 0, 0}));

TEST(SceneControllerPages, DeathLeavesTheSuccessPageAsItIsAndTheCountdownEndHidesAll) {
    LevelScene scene;
    // Opened by hand, because a page that was hidden all along could not show whether the death
    // leaves it alone.
    scene.Object("/Canvas/SuccessPage").SetActive(true);
    scene.level().OnPlayerDied();
    EXPECT_FALSE(scene.Shown("/Canvas/CountdownPage"));
    EXPECT_TRUE(scene.Shown("/Canvas/SuccessPage"));
    EXPECT_TRUE(scene.Shown("/Canvas/GameOverPage"));
    // Called directly in place of 180 ticks of countdown; it starts play and clears both end
    // pages, whichever of them were open.
    scene.level().OnCountdownFinished();
    EXPECT_FALSE(scene.level()._gameOver());
    EXPECT_FALSE(scene.Shown("/Canvas/SuccessPage"));
    EXPECT_FALSE(scene.Shown("/Canvas/GameOverPage"));
}

// ---- Damage and the kill -----------------------------------------------

struct DamageCase {
    int bird;
    bool head;
    int health;
    int left;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << "bird " << c.bird << (c.head ? " head" : " chest") << " shot on " << c.health;
}

class BossDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BossDamage, DependsOnTheBirdAndReachesTheBarAtOnce) {
    const DamageCase& c = GetParam();
    LevelScene scene({.bird = c.bird});
    SceneController& level = scene.level();
    level.eagleCurrentHealth = c.health;
    if (c.head) {
        level.OnHeadShotHit();
    } else {
        level.OnChestShotHit();
    }
    EXPECT_EQ(level.eagleCurrentHealth, c.left);
    // The bar shows the new value, clamped into its range.
    const auto shown = static_cast<float>(std::max(c.left, 0));
    // Read without a tick, so the hit handler must move the bar itself. Health is not clamped: a
    // head shot of 3 on 2 leaves -1, while the bar stops at 0.
    EXPECT_FLOAT_EQ(scene.Object("/Canvas/HealthBar").GetComponent<engine::Slider>()->value(), shown);
}

// The red bird takes 2 for a head shot and 1 for a chest shot, the purple one 3 and 2. Bird 2 does
// no damage at all.
INSTANTIATE_TEST_SUITE_P(Hits, BossDamage,
                         ::testing::Values(DamageCase{0, true, 10, 8}, DamageCase{1, true, 10, 7},
                                           DamageCase{0, false, 10, 9}, DamageCase{1, false, 10, 8},
                                           DamageCase{2, true, 10, 10}, DamageCase{2, false, 10, 10},
                                           DamageCase{1, true, 2, -1}));

struct KillCase {
    int scene;
    const char* key;  // null: none of the three
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << "scene " << c.scene; }

class BossKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(BossKill, WritesTheLevelsKeySwapsTheBossAndShowsSuccessOneAndAHalfSecondsLater) {
    const KillCase& c = GetParam();
    LevelScene scene({.scene = c.scene});
    SceneController& level = scene.level();
    // Starts play, so the later check on the game-over flag can show that a kill does not set it.
    level.OnCountdownFinished();
    for (int i = 0; i < 3; ++i) level.OnCoinCollected();
    // The red bird's head shot takes 2, so health goes from 1 to -1: the kill must work when zero
    // is passed over, not only when it is met.
    level.eagleCurrentHealth = 1;
    level.OnHeadShotHit();
    // The handler only lowers the health; the update notices the kill, so it needs this tick.
    scene.Ticks(1);
    for (const char* key : {"EagleKilled", "VultureKilled", "OwlKilled"}) {
        // The null test has to come first, because comparing a std::string with a null pointer is
        // undefined. In scene 4 it makes the expected value 0 for each key.
        EXPECT_EQ(scene.prefs().GetInt(key), c.key && std::string(key) == c.key ? 1 : 0) << key;
    }
    EXPECT_TRUE(level._enemyBirdKilled());
    EXPECT_FALSE(level._gameOver());
    EXPECT_TRUE(scene.Shown("/BossBurst"));
    EXPECT_FALSE(scene.Shown("/Boss"));
    const auto played = scene.sounds().TakePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "BossDeathCry");
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_NEAR(played[0].volume, 0.5f, 1e-6);  // the source's 0.1, five times

    scene.Ticks(89);  // 1.5 s after the kill is 90 ticks on
    EXPECT_FALSE(scene.Shown("/Canvas/SuccessPage"));
    // The three coins are still only in the run. Banking comes with the success page, so the page
    // and the total must change on the same tick.
    EXPECT_EQ(scene.prefs().GetInt("TotalCoins"), 0);
    scene.Ticks(1);
    EXPECT_TRUE(scene.Shown("/Canvas/SuccessPage"));
    EXPECT_FALSE(scene.Shown("/BossBurst"));
    EXPECT_EQ(scene.prefs().GetInt("TotalCoins"), 3);
    scene.Ticks(200);  // the success page is final: no second banking
    EXPECT_EQ(scene.prefs().GetInt("TotalCoins"), 3);
    EXPECT_TRUE(level._enemyBirdKilled());
}

INSTANTIATE_TEST_SUITE_P(Levels, BossKill,
                         ::testing::Values(KillCase{1, "EagleKilled"}, KillCase{2, "VultureKilled"},
                                           KillCase{3, "OwlKilled"}, KillCase{4, nullptr}));

TEST(SceneControllerKill, TheDeathCryRestartsOnlyOnceItHasEndedUntilTheSuccessPage) {
    LevelScene scene;
    // The length is read from the clip itself, so the tick counts below follow when the sound
    // recipe changes.
    const double cry = scene.engine().audio().clips().Find("BossDeathCry")->length();
    const int cryTicks = static_cast<int>(std::ceil(cry / engine::Time::kTickSeconds));
    // Two cries have to fit into the 90 ticks before the success page, or the restart could not be
    // observed.
    ASSERT_LT(2 * cryTicks, 90);
    scene.level().OnCountdownFinished();
    scene.level().eagleCurrentHealth = 0;
    scene.Ticks(1);
    ASSERT_EQ(scene.sounds().TakeClips(), Clips{"BossDeathCry"});
    // Stops just short of the cry's end: the boss stays at zero health all this time, but a cry
    // still playing must not be started again.
    scene.Ticks(cryTicks - 2);
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{});
    // The clip need not end on a whole tick, so three ticks are run to straddle its end, and the
    // second cry must start exactly once within them.
    scene.Ticks(3);
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{"BossDeathCry"});
    scene.Ticks(90);
    ASSERT_TRUE(scene.Shown("/Canvas/SuccessPage"));
    // Drops the cries started before the page opened, so anything recorded from here on would come
    // after it.
    scene.sounds().TakeClips();
    scene.Ticks(2 * cryTicks);
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{});
}

TEST(SceneControllerKill, APauseDelaysTheSuccessPageAndKeepsOneCallPending) {
    LevelScene scene;
    scene.level().OnCountdownFinished();
    scene.level().eagleCurrentHealth = 0;
    scene.Ticks(30);  // the kill's own tick, then 29 more
    // Set directly, without the pause page, so only the game clock stops and the controller's
    // pause state plays no part.
    engine::Time::timeScale = 0.0f;
    scene.Ticks(600);
    EXPECT_FALSE(scene.Shown("/Canvas/SuccessPage"));
    // Health stays at zero through the 600 frozen ticks. If the update asked for the success page
    // again on each of them, calls would pile up here.
    EXPECT_EQ(scene.engine().world().timedCalls().pending(), 1u);
    engine::Time::timeScale = 1.0f;
    // With the 29 before the pause this makes 89, so the page is due on the next tick.
    scene.Ticks(60);  // 29 of the 90 ticks ran before the pause
    EXPECT_FALSE(scene.Shown("/Canvas/SuccessPage"));
    scene.Ticks(1);
    EXPECT_TRUE(scene.Shown("/Canvas/SuccessPage"));
    EXPECT_LE(scene.engine().world().timedCalls().pending(), 1u);
}

TEST(SceneControllerKill, TheKeyIsWrittenAtOnceAndReachesTheDiskWithTheNextBanking) {
    LevelScene scene;
    // The countdown is still up and health is below zero, so neither running play nor an exact
    // zero is needed for the kill to be written on the next tick.
    scene.level().eagleCurrentHealth = -4;
    scene.Ticks(1);
    EXPECT_EQ(scene.prefs().GetInt("EagleKilled"), 1);
    // A kill by a bullet still in flight after a death: the success page
    // still opens, over the game-over page.
    scene.level().OnPlayerDied();
    scene.Ticks(90);
    EXPECT_TRUE(scene.Shown("/Canvas/GameOverPage"));
    EXPECT_TRUE(scene.Shown("/Canvas/SuccessPage"));
}

// ---- Death, banking and the continue -----------------------------------

void Collect(SceneController& level, int coins, int diamonds) {
    // Calls the controller's handlers directly, so the run's counts rise without pickups or a bird
    // to touch them.
    for (int i = 0; i < coins; ++i) level.OnCoinCollected();
    for (int i = 0; i < diamonds; ++i) level.OnDiamondCollected();
}

TEST(SceneControllerDeath, BanksRemovesTheBirdAndShowsTheGameOverPage) {
    LevelScene scene;
    SceneController& level = scene.level();
    // Set after the level's first frame, so the death has to read the stored totals when it banks
    // and not rely on values taken at the start.
    scene.prefs().SetInt("TotalCoins", 100);
    scene.prefs().SetInt("TotalDiamonds", 5);
    level.OnCountdownFinished();
    Collect(level, 7, 2);
    // Kept as a raw pointer to ask the object itself whether it is marked destroyed. Do not use it
    // after the next tick, when the destroyed bird may be gone.
    engine::GameObject* bird = level.player1.get();
    ASSERT_NE(bird, nullptr);
    level.OnPlayerDied();
    EXPECT_EQ(scene.prefs().GetInt("TotalCoins"), 107);
    EXPECT_EQ(scene.prefs().GetInt("TotalDiamonds"), 7);
    // The base stays at 100 although the stored total is now 107. A later banking can add the
    // whole run to this base again without crediting the first 7 coins twice.
    EXPECT_EQ(scene.state().Get<int>("savedCoins"), 100);
    EXPECT_EQ(scene.state().Get<int>("savedDiamonds"), 5);
    EXPECT_TRUE(level._gameOver());
    EXPECT_TRUE(bird->isDestroyed());
    EXPECT_TRUE(scene.Shown("/Canvas/GameOverPage"));
    scene.Ticks(1);
    EXPECT_FALSE(level.player1);
}

struct BankingCase {
    const char* what;
    // Runs on a new level with play already started; the totals begin at 0 unless the case sets
    // them.
    std::function<void(LevelScene&)> play;
    int totalCoins;
    int totalDiamonds;
};

void PrintTo(const BankingCase& c, std::ostream* os) { *os << c.what; }

class Banking : public ::testing::TestWithParam<BankingCase> {};

TEST_P(Banking, CreditsEachCollectedPickupOnce) {
    const BankingCase& c = GetParam();
    LevelScene scene;
    scene.level().OnCountdownFinished();
    c.play(scene);
    EXPECT_EQ(scene.prefs().GetInt("TotalCoins"), c.totalCoins);
    EXPECT_EQ(scene.prefs().GetInt("TotalDiamonds"), c.totalDiamonds);
}

// The death banks the run so far, the continue opens a new countdown, and the last call ends that
// countdown at once so the case can go on collecting.
void DieAndContinue(LevelScene& scene) {
    scene.level().OnPlayerDied();
    scene.level().OnContinueAfterGameOver();
    scene.level().OnCountdownFinished();
}

INSTANTIATE_TEST_SUITE_P(Totals, Banking,
                         ::testing::Values(BankingCase{"a death, a continue and a second death",
                                                       [](LevelScene& s) {
                                                           // The run holds 7 coins at the first death and 10 at
                                                           // the second. Adding the whole run each time would
                                                           // give 17, so a total of 10 shows that the first 7
                                                           // were credited once.
                                                           Collect(s.level(), 7, 1);
                                                           DieAndContinue(s);
                                                           Collect(s.level(), 3, 2);
                                                           s.level().OnPlayerDied();
                                                       },
                                                       10, 3},
                                           BankingCase{"a death, a continue and a success",
                                                       [](LevelScene& s) {
                                                           Collect(s.level(), 7, 1);
                                                           DieAndContinue(s);
                                                           Collect(s.level(), 3, 0);
                                                           s.level().eagleCurrentHealth = 0;
                                                           // One tick for the kill and 90 until the success
                                                           // page, which does the banking here in place of a
                                                           // second death.
                                                           s.Ticks(91);
                                                       },
                                                       10, 1},
                                           BankingCase{"a banking with nothing new adds nothing",
                                                       [](LevelScene& s) {
                                                           Collect(s.level(), 4, 4);
                                                           DieAndContinue(s);
                                                           // Nothing was collected since the last banking, so
                                                           // the total must stay at 4 and not become 8.
                                                           s.level().OnPlayerDied();
                                                       },
                                                       4, 4},
                                           BankingCase{"a paid reload after a banking takes its price back",
                                                       [](LevelScene& s) {
                                                           Collect(s.level(), 60, 0);
                                                           DieAndContinue(s);
                                                           // The 60 coins are already banked when 50 of them
                                                           // are spent, so the second death has to lower the
                                                           // stored total from 60 to 10.
                                                           s.level().ReloadBullets();
                                                           s.level().OnPlayerDied();
                                                       },
                                                       10, 0},
                                           BankingCase{"a total stops at the largest 32-bit integer",
                                                       [](LevelScene& s) {
                                                           // Adding 10 to INT_MAX - 5 in plain int would
                                                           // overflow, which is undefined for signed numbers,
                                                           // so the sum has to be limited before it is stored.
                                                           s.prefs().SetInt("TotalCoins", INT_MAX - 5);
                                                           s.prefs().SetInt("TotalDiamonds", INT_MAX);
                                                           Collect(s.level(), 10, 1);
                                                           s.level().OnPlayerDied();
                                                       },
                                                       INT_MAX, INT_MAX}));

TEST(SceneControllerContinue, RefillsTheMagazineMakesABirdShowsFourHeartsAndCountsDownAgain) {
    LevelScene scene;
    SceneController& level = scene.level();
    scene.Ticks(190);  // past the first countdown, so its label shows "1"
    ASSERT_FALSE(level._gameOver());
    Collect(level, 60, 0);
    // Spends 50 of the 60 coins, so a continue that gave the price back would show 60 instead of
    // 10 further down.
    level.ReloadBullets();
    // These three values differ from those of a new run, so the checks can tell kept from reset:
    // the magazine must go back to 50, while score 9 and health 4 must stay.
    level.loadedBullets = 2;
    level.score = 9;
    level.eagleCurrentHealth = 4;
    level.OnPlayerDied();
    // Shown by hand, so that the continue has a board to hide.
    scene.Object("/Canvas/ContinueBoard").SetActive(true);
    // Drops the sounds made so far, the reload's among them, so the click found next is the
    // continue's own.
    scene.sounds().TakeClips();

    level.OnContinueAfterGameOver();
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{"ButtonClick"});
    EXPECT_FALSE(scene.Shown("/Canvas/ContinueBoard"));
    EXPECT_EQ(level.loadedBullets, 50);
    ASSERT_TRUE(level.player1);
    EXPECT_FLOAT_EQ(level.player1->transform().position().y, 1.5f);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(scene.Shown("/Canvas/Heart" + std::to_string(i))) << i;
    EXPECT_FALSE(scene.Shown("/Canvas/GameOverPage"));
    EXPECT_TRUE(scene.Shown("/Canvas/CountdownPage"));
    // The label had stopped at 1, so a 3 read without a tick means that reopening the page
    // restarted the countdown.
    EXPECT_EQ(scene.Text("/Canvas/CountdownPage/Label"), "3");
    EXPECT_TRUE(level._gameOver());
    // The rest of the run goes on as it was; the reload's coins stay spent.
    EXPECT_EQ(scene.state().Get<int>("coins"), 10);
    EXPECT_EQ(level.score, 9);
    EXPECT_EQ(level.eagleCurrentHealth, 4);
    scene.Ticks(180);
    EXPECT_FALSE(level._gameOver());
}

TEST(SceneControllerContinue, AStrayContinueWithABirdAliveReplacesIt) {
    LevelScene scene({.bird = 1});
    SceneController& level = scene.level();
    engine::GameObject* first = level.player2.get();
    ASSERT_NE(first, nullptr);
    // No death came first, so the old bird is still flying and the continue itself must remove it
    // before the run has two.
    level.OnContinueAfterGameOver();
    EXPECT_TRUE(first->isDestroyed());
    // Lets the world drop the destroyed bird from its list before the birds are counted.
    scene.Ticks(1);
    int birds = 0;
    for (const auto& object : scene.engine().world().objects()) {
        // A template can carry the same name as its clone, so templates are left out of the count.
        if (object->name == "PurpleBird" && !object->isTemplate()) ++birds;
    }
    EXPECT_EQ(birds, 1);
    EXPECT_TRUE(level.player2);
    EXPECT_FALSE(level.player1);
}

TEST(SceneControllerBoards, CancelHidesTheAdBoardWithAClick) {
    LevelScene scene;
    scene.level().OnPlayerDied();
    // The ad board lies under the game-over page, so it is visible only after the death has opened
    // that page.
    ASSERT_TRUE(scene.Object("/Canvas/GameOverPage/ContinueWithAd").activeInHierarchy());
    scene.level().CancelContinueBoard();
    EXPECT_FALSE(scene.Shown("/Canvas/GameOverPage/ContinueWithAd"));
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{"ButtonClick"});
}

TEST(SceneControllerBoards, QuitShowsARewardedAdWhenOneIsReadyElseQuits) {
    LevelScene scene;
    // The scripted ad service lets the test choose the branch: with an ad ready the app stays open
    // and one rewarded video is shown, without one the same click asks the app to quit.
    scene.services().scriptedAds()->SetReady(true);
    scene.level().OnQuitClicked();
    EXPECT_EQ(scene.services().scriptedAds()->shows(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_FALSE(scene.services().app().quitRequested());
    scene.services().scriptedAds()->SetReady(false);
    scene.level().OnQuitClicked();
    EXPECT_TRUE(scene.services().app().quitRequested());
}

TEST(SceneControllerBoards, LoadSceneLoadsAtTheEndOfTheTickWithAClick) {
    LevelScene scene;
    scene.level().LoadScene(3);
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{"ButtonClick"});
    // The call only files a request. The old scene stays active until the tick ends, so code that
    // runs after the call in the same tick still sees the old level.
    EXPECT_EQ(scene.engine().world().activeSceneIndex(), 1);
    scene.Ticks(1);
    EXPECT_EQ(scene.engine().world().activeSceneIndex(), 3);
}

TEST(SceneControllerBoards, TheMusicSwitchFlipsTheRegistrysFlagAndClicksOnlyWhenTurnedOn) {
    LevelScene scene;
    game::AudioManager& audio = *game::AudioManager::audioInstance;
    scene.level().MusicOnOff();
    EXPECT_FALSE(audio.musicIsOn);
    EXPECT_FALSE(scene.Shown("/Canvas/MusicOn"));
    EXPECT_TRUE(scene.Shown("/Canvas/MusicOff"));
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{});
    scene.level().MusicOnOff();
    EXPECT_TRUE(audio.musicIsOn);
    EXPECT_TRUE(scene.Shown("/Canvas/MusicOn"));
    EXPECT_FALSE(scene.Shown("/Canvas/MusicOff"));
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{"ButtonClick"});
}

TEST(SceneControllerBoards, ALevelStartedWithTheMusicOffShowsTheOffIconFromItsFirstFrame) {
    LevelScene scene;
    scene.level().MusicOnOff();
    // Loads the same level again, so a new controller has to take its icons from the registry's
    // flag, which outlives the load. The first tick does the load and the second runs the first
    // frame.
    scene.level().LoadScene(1);
    scene.Ticks(2);
    EXPECT_FALSE(game::AudioManager::audioInstance->musicIsOn);
    EXPECT_FALSE(scene.Shown("/Canvas/MusicOn"));
    EXPECT_TRUE(scene.Shown("/Canvas/MusicOff"));
    // The switch must also work from that flag: the new controller's first flip turns the music
    // on, though it never turned it off itself.
    scene.level().MusicOnOff();
    EXPECT_TRUE(scene.Shown("/Canvas/MusicOn"));
    EXPECT_FALSE(scene.Shown("/Canvas/MusicOff"));
}

// ---- Magazine and reload -----------------------------------------------

struct ReloadCase {
    const char* what;
    int magazine;
    int coins;
    int loaded;
    int coinsAfter;
    int loadedAfter;
    // Empty when the reload is refused, which makes no sound.
    Clips sounds;
};

void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.what; }

class Reload : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(Reload, CostsFiftyCoinsAndFillsTheMagazine) {
    const ReloadCase& c = GetParam();
    LevelScene scene({.magazine = c.magazine});
    // Coins and bullets are written straight into the controller, so a case can start from any
    // pair without collecting or firing.
    scene.state().Set("coins", c.coins);
    scene.level().loadedBullets = c.loaded;
    scene.level().ReloadBullets();
    EXPECT_EQ(scene.state().Get<int>("coins"), c.coinsAfter);
    EXPECT_EQ(scene.level().loadedBullets, c.loadedAfter);
    EXPECT_EQ(scene.sounds().TakeClips(), c.sounds);
    scene.Ticks(1);
    EXPECT_EQ(scene.Text("/Canvas/Coins"), std::to_string(c.coinsAfter));
}

// The price is a flat 50, and exactly 50 is enough. With 30 of 75 bullets left and 80 coins, the
// reload leaves 30 coins and 75 bullets. A magazine of 0 is filled to 0 and still paid for.
INSTANTIATE_TEST_SUITE_P(Prices, Reload,
                         ::testing::Values(ReloadCase{"49 coins buy nothing", 50, 49, 0, 49, 0, {}},
                                           ReloadCase{"50 coins buy a full magazine", 50, 50, 0, 0, 50, {"GunReload"}},
                                           ReloadCase{"bullets left still cost", 75, 80, 30, 30, 75, {"GunReload"}},
                                           ReloadCase{"a magazine of 0 still costs", 0, 50, 0, 0, 0, {"GunReload"}}));

TEST(SceneControllerMagazine, TwoShotsInOneTickWithOneBulletLeftShowMinusOneAndTheReloadControl) {
    LevelScene scene;
    SceneController& level = scene.level();
    level.loadedBullets = 1;
    scene.Ticks(1);
    EXPECT_TRUE(scene.Shown("/Canvas/ReloadLabel"));
    EXPECT_FALSE(scene.Shown("/Canvas/ReloadButton"));
    // No tick runs between the two shots, so nothing can swap the controls or stop the second one:
    // the count goes from 1 to 0 and then to -1.
    level.OnBulletFired();
    level.OnBulletFired();
    scene.Ticks(1);
    EXPECT_EQ(level.loadedBullets, -1);
    EXPECT_EQ(scene.Text("/Canvas/Bullets"), "-1");
    // The swap has to happen at zero or below. A test for exactly zero would miss -1 and leave the
    // player without the reload button.
    EXPECT_FALSE(scene.Shown("/Canvas/ReloadLabel"));
    EXPECT_TRUE(scene.Shown("/Canvas/ReloadButton"));
}

}  // namespace
