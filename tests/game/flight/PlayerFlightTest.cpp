/*
 * Checks how the bird moves without a contact: the ceiling, the drift home to x = -12, the tilt
 * towards its resting angle and the halt while a run is stopped. A test places the bird, changes
 * its body, the clock or the run's state, and lets Ticks play that out. The easing tests assert
 * their bounds tick by tick, so an overshoot that settles later still fails.
 */
#include "FlightScene.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using engine::Vector2;
using flight_testing::FlightScene;

namespace {

struct CeilingCase {
    const char* name;
    float y;
    Vector2 expected;
};

void PrintTo(const CeilingCase& c, std::ostream* os) { *os << c.name; }

class CeilingTest : public ::testing::TestWithParam<CeilingCase> {};

// The start at x = -10 makes the reset visible: nothing drifts right of home, so a bird left alone
// keeps -10 and one that is put back lands on -12. The limit itself, 9.5, is still allowed.
TEST_P(CeilingTest, ABirdAboveTheCeilingIsPutBackBelowIt) {
    FlightScene scene;
    game::PlayerController& bird = scene.Bird({-10.0f, GetParam().y});
    scene.Ticks(1);
    EXPECT_FLOAT_EQ(bird.transform().position().x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(bird.transform().position().y, GetParam().expected.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, CeilingTest,
                         ::testing::Values(CeilingCase{"AtTheCeilingStays", 9.5f, {-10.0f, 9.5f}},
                                           CeilingCase{"JustAboveIsPutBack", 9.51f, {-12.0f, 9.0f}},
                                           CeilingCase{"FarAboveIsPutBack", 30.0f, {-12.0f, 9.0f}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Ceiling, KeepsTheBirdsVelocity) {
    FlightScene scene;
    game::PlayerController& bird = scene.Bird({-10.0f, 9.4f});
    // With a tick of 1/60 s the drag leaves about 26.5 of the 30, which lifts the bird by 0.44 to
    // about 9.84, past the limit of 9.5 in a single step.
    scene.birdBody().setVelocity({0.0f, 30.0f});
    scene.Ticks(1);
    ASSERT_EQ(bird.transform().position().y, 9.0f) << "the step took it over the ceiling";
    EXPECT_EQ(bird.transform().position().x, -12.0f);
    // Only the drag of the physics step has slowed it.
    EXPECT_NEAR(scene.birdBody().velocity().y, 30.0f / (1.0f + 8.0f * engine::Time::kTickSeconds), 1e-3f);
}

struct DriftCase {
    const char* name;
    float startX;
    float tiltSmooth;
};

void PrintTo(const DriftCase& c, std::ostream* os) { *os << c.name; }

class DriftTest : public ::testing::TestWithParam<DriftCase> {};

TEST_P(DriftTest, APushedBackBirdEasesRightToHomeWithoutOvershoot) {
    FlightScene scene;
    game::PlayerController& bird = scene.Bird({GetParam().startX, 2.0f}, false);
    bird.tiltSmooth = GetParam().tiltSmooth;
    float previous = GetParam().startX;
    for (int i = 0; i < 360; ++i) {
        scene.Ticks(1);
        const float x = bird.transform().position().x;
        // Together the two bounds rule out a step back and an overshoot, while a bird that starts
        // at home may stand still.
        ASSERT_GE(x, previous) << "tick " << i;
        ASSERT_LE(x, -12.0f) << "tick " << i;
        previous = x;
    }
    EXPECT_NEAR(previous, -12.0f, 1e-3f);
    EXPECT_FLOAT_EQ(bird.transform().position().y, 2.0f);
}

// A factor of 200 times a tick of 1/60 s is 3.33. Uncapped, easing by that share of the gap of 3
// would carry the bird from -15 to about -5, so the last row needs the step to be limited to the
// whole gap.
INSTANTIATE_TEST_SUITE_P(Cases, DriftTest,
                         ::testing::Values(DriftCase{"AtHomeStays", -12.0f, 2.0f}, DriftCase{"FarBehind", -16.0f, 2.0f},
                                           DriftCase{"JustBehind", -12.001f, 2.0f},
                                           DriftCase{"AFactorAboveOneLandsOnHome", -15.0f, 200.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Drift, ABirdRightOfHomeStaysWhereItIs) {
    FlightScene scene;
    game::PlayerController& bird = scene.Bird({-11.0f, 2.0f});
    scene.Ticks(60);
    EXPECT_FLOAT_EQ(bird.transform().position().x, -11.0f);
}

TEST(Tilt, EasesBackToTheRestingAngleAndIsStillWhilePaused) {
    FlightScene scene;
    game::PlayerController& bird = scene.Bird();
    bird.transform().setEulerAngles({0.0f, 0.0f, 30.0f});
    // The scale is static and outlives the scene. The check during the pause is non-fatal, so the
    // scale goes back to 1 even when that check fails.
    engine::Time::timeScale = 0.0f;
    scene.Ticks(10);
    EXPECT_NEAR(flight_testing::ZAngle(bird), 30.0f, 1e-3f);
    engine::Time::timeScale = 1.0f;
    float previous = 30.0f;
    for (int i = 0; i < 600; ++i) {
        scene.Ticks(1);
        // The angle is signed: it falls from 30 through 0 to -10, and a reading of 350 in place of
        // -10 would break this bound.
        ASSERT_LE(flight_testing::ZAngle(bird), previous) << "tick " << i;
        ASSERT_GE(flight_testing::ZAngle(bird), -10.0f - 1e-3f) << "tick " << i;
        previous = flight_testing::ZAngle(bird);
    }
    EXPECT_NEAR(previous, -10.0f, 1e-2f);
}

struct FreezeCase {
    const char* name;
    bool gameOver;
    bool enemyBirdKilled;
};

void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }

class FreezeTest : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(FreezeTest, AStoppedRunHangsTheBirdAndReadsNoTouch) {
    FlightScene scene;
    game::PlayerController& bird = scene.Bird({-12.0f, 3.0f});
    // Gravity is switched on so that a bird which stays at its height does so because of the halt
    // and not for lack of weight.
    scene.birdBody().gravityScale = 1.0f;
    scene.state().SetRun(GetParam().gameOver, GetParam().enemyBirdKilled);
    scene.TakeReports();
    scene.input().QueueTouchDown(0, {400.0f, 500.0f});
    scene.Ticks(1);
    scene.input().QueueTouchMove(0, {400.0f, 700.0f});
    scene.Ticks(30);
    EXPECT_FALSE(scene.birdBody().simulated());
    EXPECT_EQ(scene.TakeReports(), std::vector<std::string>{});
    EXPECT_FALSE(scene.marker().activeSelf());
    EXPECT_NEAR(bird.transform().position().y, 3.0f, 0.01f) << "at most the first step's fall";

    // The halt can be undone: with both flags cleared the body returns to the simulation and has
    // to drop more than 0.1 in 30 ticks.
    scene.state().SetRun(false, false);
    scene.Ticks(30);
    EXPECT_TRUE(scene.birdBody().simulated());
    EXPECT_LT(bird.transform().position().y, 2.9f) << "falls once the run goes";
}

INSTANTIATE_TEST_SUITE_P(Cases, FreezeTest,
                         ::testing::Values(FreezeCase{"RunOver", true, false}, FreezeCase{"BossKilled", false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The body sits out the first physics step, so y stays exactly 0. The flight step of that same
// tick lets it into the simulation, and the fall begins with the second tick.
TEST(Freeze, ABirdDoesNotFallInItsFirstPhysicsStep) {
    FlightScene scene;
    game::PlayerController& bird = scene.Bird({-12.0f, 0.0f}, false);
    scene.birdBody().gravityScale = 1.0f;
    scene.Ticks(1);
    EXPECT_EQ(bird.transform().position().y, 0.0f);
    EXPECT_TRUE(scene.birdBody().simulated()) << "its flight step found the run going";
    scene.Ticks(1);
    EXPECT_LT(bird.transform().position().y, 0.0f);
}

}  // namespace
