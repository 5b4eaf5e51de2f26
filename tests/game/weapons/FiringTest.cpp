/*
 * Drives the gun with simulated touches and checks which bullets, sparks, casings and sound cues
 * come out. A GunStage sets up a stopped level with its pools; Play loads the magazine, starts
 * play and runs ticks, and Tap presses, runs one tick and then lifts. Rules that differ between
 * the three firing components are rows of one table, while timing, full pools and launches have
 * tests of their own. Since the sound recorder collects cues until they are taken, tests that
 * compare cues empty it just before the tap they examine.
 */
#include "GunStage.h"
#include "support/UiScene.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/common/BirdNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using game::kPurpleBird;
using game::kRedBird;
using testing_support::GunStage;
using Cues = std::vector<std::string>;

namespace {

// One right-side tap under the conditions of a row of the firing rules, and
// what each of the three firing components does with it.
struct FiringCase {
    const char* name;
    int bird;
    int stoppedTicks = 0;  // ticks with play stopped before play starts
    int playTicks = 12;    // ticks of play before the tap
    int magazine = 10;
    bool stopped = false;  // play never starts
    bool bossKilled = false;
    bool overUi = false;
    float tapX = 5.0f;
    // The outcome fields default to nothing happening, so a row that names no outcome asserts that
    // the tap is silent and without effect.
    int bullets = 0;
    int sparks = 0;
    int casings = 0;
    Cues cues = {};
};

// GoogleTest finds this overload through the parameter's namespace and prints the row's name on
// failure instead of raw bytes.
void PrintTo(const FiringCase& c, std::ostream* os) { *os << c.name; }

class FiringRulesTest : public ::testing::TestWithParam<FiringCase> {};

TEST_P(FiringRulesTest, EachFiringComponentFollowsItsOwnRule) {
    const FiringCase& c = GetParam();
    GunStage gun(c.bird);
    testing_support::UiScene ui(gun.stage().world());
    // The image covers the right half of the 1920 by 1080 canvas, so the default tap at world x 5
    // lands on it.
    if (c.overUi) ui.AddImage(ui.AddCanvas("Canvas"), "RightButton", 960, 0, 960, 1080);
    // These ticks must pass before Play, because the point is which timers advance while play is
    // stopped.
    gun.stage().Ticks(c.stoppedTicks);
    // A row that never starts play skips Play, which would otherwise fill the magazine; setting it
    // here keeps an empty magazine from explaining the idle result.
    gun.level().loadedBullets = c.magazine;
    if (!c.stopped) gun.Play(c.playTicks, c.magazine);
    if (c.bossKilled) gun.stage().state().KillBoss();
    // Drops the cues raised during setup, so the comparison at the end sees only those of the tap.
    gun.stage().sounds().TakeClips();

    gun.Tap(1, c.tapX);

    EXPECT_EQ(gun.FlyingBullets(), c.bullets);
    EXPECT_EQ(gun.ShownSparks(), c.sparks);
    EXPECT_EQ(gun.ThrownCasings(), c.casings);
    EXPECT_EQ(gun.stage().sounds().TakeClips(), c.cues);
}

// Rows give only what differs from the defaults, and designated initializers must follow the field
// order. Names become test names, so they must be unique and made of letters, digits or
// underscores. With playTicks 0 the tap's own tick is the first of play: the snapshot still reads
// zero, so the gun says GunEmpty although ten bullets are loaded. In the boss and UI rows the
// spark and casing appear without a firing cue, which shows that the cue belongs to the bullet's
// rule.
INSTANTIATE_TEST_SUITE_P(
    Rows, FiringRulesTest,
    ::testing::Values(
        FiringCase{
            .name = "RedBirdFiresAndThrowsASpark", .bird = kRedBird, .bullets = 1, .sparks = 1, .cues = {"GunFiring1"}},
        FiringCase{.name = "PurpleBirdFiresThrowsASparkAndEjectsACasing",
                   .bird = kPurpleBird,
                   .bullets = 1,
                   .sparks = 1,
                   .casings = 1,
                   .cues = {"GunFiring2"}},
        FiringCase{.name = "AllIdleWhilePlayIsStopped", .bird = kPurpleBird, .stopped = true},
        FiringCase{.name = "OnlyBulletsIdleOnceTheBossIsKilled",
                   .bird = kPurpleBird,
                   .bossKilled = true,
                   .sparks = 1,
                   .casings = 1},
        FiringCase{
            .name = "ATouchOverTheUiFiresNoBullet", .bird = kPurpleBird, .overUi = true, .sparks = 1, .casings = 1},
        FiringCase{.name = "AnEmptyMagazineSaysGunEmpty", .bird = kPurpleBird, .magazine = 0, .cues = {"GunEmpty"}},
        FiringCase{
            .name = "TheFirstPlayTickSeesASnapshotOfZero", .bird = kRedBird, .playTicks = 0, .cues = {"GunEmpty"}},
        // The spark's timer grew while play was stopped; the bullet's did not.
        FiringCase{.name = "RedBirdEarlyInPlayThrowsOnlyASpark",
                   .bird = kRedBird,
                   .stoppedTicks = 60,
                   .playTicks = 2,
                   .sparks = 1},
        FiringCase{.name = "ATouchOnTheMiddleLineCountsForNone", .bird = kPurpleBird, .tapX = 0.0f},
        FiringCase{.name = "ALeftTouchCountsForNone", .bird = kPurpleBird, .tapX = -5.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RedBirdIntervalTest, TwoTouchesInOneTickFireOneBullet) {
    GunStage gun(kRedBird);
    gun.Play(12);
    gun.stage().sounds().TakeClips();

    // Both fingers go down before the single tick runs, so the second touch meets an interval the
    // first has just restarted; the magazine drops from 10 to 9, not 8.
    gun.Tap(2);

    EXPECT_EQ(gun.FlyingBullets(), 1);
    EXPECT_EQ(gun.level().loadedBullets, 9);
    EXPECT_EQ(gun.stage().sounds().TakeClips(), Cues{"GunFiring1"});
}

TEST(RedBirdIntervalTest, ATouchTooSoonIsSilentAndDoesNotRestartTheInterval) {
    GunStage gun(kRedBird);
    gun.Play(12);
    gun.Tap();
    gun.stage().sounds().TakeClips();

    // Tap runs a tick itself, so this touch comes 5 ticks after the first shot and the next one 10
    // ticks after it. Had the early touch restarted the interval, the third would be only 5 ticks
    // into it and would stay silent too.
    gun.stage().Ticks(4);
    gun.Tap();
    EXPECT_EQ(gun.FlyingBullets(), 1);
    EXPECT_EQ(gun.stage().sounds().TakeClips(), Cues{});

    // 0.15 s after the first shot, whatever came between.
    gun.stage().Ticks(4);
    gun.Tap();
    EXPECT_EQ(gun.FlyingBullets(), 2);
    EXPECT_EQ(gun.stage().sounds().TakeClips(), Cues{"GunFiring1"});
}

// The purple bird has no interval, and both touches are judged by the count held at the start of
// the tick. One bullet therefore pays for two shots and the magazine ends at 1 - 2 = -1; the next
// tap sees that count and only sounds empty.
TEST(PurpleBirdTest, TwoTouchesInOneTickWithOneBulletLeftBothFire) {
    GunStage gun(kPurpleBird);
    gun.Play(2, 1);
    gun.stage().sounds().TakeClips();

    gun.Tap(2);
    EXPECT_EQ(gun.FlyingBullets(), 2);
    EXPECT_EQ(gun.ThrownCasings(), 2);
    EXPECT_EQ(gun.level().loadedBullets, -1);
    EXPECT_EQ(gun.stage().sounds().TakeClips(), (Cues{"GunFiring2", "GunFiring2"}));

    gun.Tap();
    EXPECT_EQ(gun.FlyingBullets(), 2);
    EXPECT_EQ(gun.stage().sounds().TakeClips(), Cues{"GunEmpty"});
}

TEST(FullPoolTest, FiresNothingRaisesNothingButSoundsAndRestartsTheRedInterval) {
    // Two pooled bullets, both still flying when the third tap comes, leave nothing to launch.
    GunStage gun(kRedBird, 2);
    gun.Play(12);
    gun.Tap();
    gun.stage().Ticks(12);
    gun.Tap();
    ASSERT_EQ(gun.FlyingBullets(), 2);
    gun.stage().Ticks(12);
    gun.stage().sounds().TakeClips();

    gun.Tap();
    EXPECT_EQ(gun.FlyingBullets(), 2);
    // Only launched bullets are counted, so the magazine stays at 10 - 2 = 8 although the firing
    // cue sounds.
    EXPECT_EQ(gun.level().loadedBullets, 8);
    EXPECT_EQ(gun.stage().sounds().TakeClips(), Cues{"GunFiring1"});

    // The last real shot is long past, so silence here can only come from the interval the
    // bulletless shot restarted.
    gun.stage().Ticks(4);
    gun.Tap();
    EXPECT_EQ(gun.stage().sounds().TakeClips(), Cues{});
}

TEST(BulletLaunchTest, LeavesTheMuzzleToTheRightAtTheSpeedTimesTheFrameTime) {
    GunStage gun(kRedBird);
    gun.Play(12);

    gun.Tap();

    engine::GameObject* bullet = gun.FirstFlyingBullet();
    ASSERT_NE(bullet, nullptr);
    // The bullet has not moved yet at the end of its firing tick, so its position still equals the
    // gun's.
    EXPECT_EQ(bullet->transform().position(), gun.gun().transform().position());
    // The gun is tilted by the kick; the bullet is not.
    EXPECT_GT(gun.gun().transform().eulerAngles().z, 1.0f);
    const engine::Vector2 velocity = bullet->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_FLOAT_EQ(velocity.x, GunStage::kBulletSpeed * engine::Time::kTickSeconds);
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
}

TEST(BulletLaunchTest, APausedShotStandsStillCostsABulletAndIsParkedOnItsFirstFrame) {
    GunStage gun(kRedBird);
    gun.Play(12);
    gun.level().isGamePaused = true;
    // Launch speed is scaled by the frame time, which is zero at this time scale; the shot still
    // costs a bullet and still sounds.
    engine::Time::timeScale = 0.0f;
    gun.stage().sounds().TakeClips();

    gun.Tap();
    engine::GameObject* bullet = gun.FirstFlyingBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.0f);
    EXPECT_EQ(gun.level().loadedBullets, 9);
    EXPECT_EQ(gun.stage().sounds().TakeClips(), Cues{"GunFiring1"});

    gun.stage().Ticks(1);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_EQ(bullet->transform().position(), gun.level().pooledBulletsParent->transform().position());
}

TEST(SparkTest, GrowsToItsLimitThenIsParkedAndReused) {
    GunStage gun(kPurpleBird);
    gun.Play(2);
    gun.Tap();
    ASSERT_EQ(gun.ShownSparks(), 1);

    // Thirty ticks are enough for the spark to reach its limit and be parked; the next tap must
    // then show exactly one again.
    gun.stage().Ticks(30);
    EXPECT_EQ(gun.ShownSparks(), 0);
    gun.Tap();
    EXPECT_EQ(gun.ShownSparks(), 1);
}

TEST(CasingTest, IsThrownOutSpinningAndReturnsOnceBelowTheView) {
    GunStage gun(kPurpleBird, 1);
    gun.Play(2);
    gun.Tap();
    // With a pool of one, slot 0 is the casing just thrown. It is deactivated rather than
    // destroyed on return, so the reference holds to the end.
    engine::GameObject& casing = *gun.level().bulletsCoverPool[0];
    const engine::Vector3 ejectedAt = casing.transform().position();

    gun.stage().Ticks(10);
    ASSERT_TRUE(casing.activeSelf());
    EXPECT_LT(casing.transform().position().x, ejectedAt.x);
    EXPECT_GT(casing.transform().position().y, ejectedAt.y);
    EXPECT_GT(std::abs(casing.transform().eulerAngles().z), 10.0f);

    // The casing first rises to the left, so it needs these further ticks to fall below the view.
    gun.stage().Ticks(240);
    EXPECT_FALSE(casing.activeSelf());
}

}  // namespace
