/*
 * Plays scripted touches into a FlightScene and checks how the bird answers: sounds, the touch
 * marker, tilt, velocity and x position. Touches are queued first and handled when ticks run, so
 * the split between queueing and ticking decides which touches share a tick. The tests create the
 * bird before touching the screen, and those that check sounds first drain earlier reports with
 * TakeReports, so that just the swipe's own remain. Table rows cover direction and thresholds;
 * separate tests cover exact timing, physics, push-back and two fingers in one tick.
 */
#include "FlightScene.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using engine::Vector2;
using flight_testing::FlightScene;
using Reports = std::vector<std::string>;

namespace {

// Left-half screen point where every swipe below begins.
constexpr Vector2 kStart{400.0f, 500.0f};
// Right-half point: the gun's side, where a touch pushes the bird back.
constexpr Vector2 kRight{1500.0f, 500.0f};

// One scripted input. The defaults give a touch a single tick and finger 0, so a row names a
// finger only when a second one takes part.
struct TouchStep {
    enum Kind { Down, Move, Up, Cancel, Wait } kind;
    Vector2 at{};
    int finger = 0;
    int ticks = 1;
};

TouchStep Down(Vector2 at, int finger = 0) { return {TouchStep::Down, at, finger}; }
TouchStep Move(Vector2 at, int finger = 0) { return {TouchStep::Move, at, finger}; }
// Up and Cancel leave the finger at 0, so in these scripts a second finger can go down and move
// but not be lifted.
TouchStep Up(Vector2 at) { return {TouchStep::Up, at}; }
TouchStep Cancel(Vector2 at) { return {TouchStep::Cancel, at}; }
// The fingers rest for that many ticks.
TouchStep Wait(int ticks) { return {TouchStep::Wait, {}, 0, ticks}; }
// Positive dy is up the screen: +101 from the start flaps and -101 dives.
Vector2 Offset(float dx, float dy) { return {kStart.x + dx, kStart.y + dy}; }

// Each step is queued and then its ticks run.
void Play(FlightScene& scene, const std::vector<TouchStep>& steps) {
    for (const TouchStep& step : steps) {
        switch (step.kind) {
            case TouchStep::Down: scene.input().QueueTouchDown(step.finger, step.at); break;
            case TouchStep::Move: scene.input().QueueTouchMove(step.finger, step.at); break;
            case TouchStep::Up: scene.input().QueueTouchUp(step.finger, step.at); break;
            case TouchStep::Cancel: scene.input().QueueTouchCancel(step.finger, step.at); break;
            case TouchStep::Wait: break;
        }
        // Ticking inside the loop keeps two steps from sharing a tick. A test that needs two
        // touches in one tick has to queue them itself.
        scene.Ticks(step.ticks);
    }
}

// The sounds are the full list in order, so an extra repeat fails the row. The marker is judged
// once, after the last step, so a row may flap and still expect it hidden.
struct SwipeCase {
    const char* name;
    std::vector<TouchStep> steps;
    Reports sounds;
    bool markerShown;
};

// GoogleTest finds this overload through the type's namespace and prints the row's name in
// failures in place of its raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

// The bird's thresholds: more than 100 pixels or more than 0.5 s.
class SwipeTest : public ::testing::TestWithParam<SwipeCase> {
protected:
    FlightScene scene;
};

TEST_P(SwipeTest, ActsOnlyOnAMostlyVerticalSwipePastAThreshold) {
    scene.Bird();
    // Drops whatever creating the bird reported, since the comparison below is with the whole
    // list.
    scene.TakeReports();
    Play(scene, GetParam().steps);
    EXPECT_EQ(scene.TakeReports(), GetParam().sounds);
    EXPECT_EQ(scene.marker().activeSelf(), GetParam().markerShown);
}

// At 60 ticks a second, Wait(30) plus the tick of the move makes 31 ticks, about 0.517 s, just
// past 0.5 s. The tie row moves about 113 pixels in all though each axis covers 80. In the
// horizontal row 101 pixels upwards lose to 150 sideways. With two fingers, the second start at
// +300 replaces the first, so finger 0 at +120 counts as 180 pixels down and dives.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeTest,
    ::testing::Values(
        SwipeCase{"TapNeitherFlapsNorDives", {Down(kStart), Up(kStart)}, {}, false},
        SwipeCase{"UnderBothThresholds", {Down(kStart), Move(Offset(0, 60)), Move(Offset(0, 90))}, {}, false},
        SwipeCase{"ExactlyTheDistanceIsNotEnough", {Down(kStart), Move(Offset(0, 100))}, {}, false},
        SwipeCase{"PastTheDistanceFlaps", {Down(kStart), Move(Offset(0, 101))}, {"sound:PlayerTap"}, true},
        SwipeCase{"PastTheDistanceDownwardsDives", {Down(kStart), Move(Offset(0, -101))}, {"sound:Swipe"}, true},
        SwipeCase{
            "PastTheTimeWithASmallMoveFlaps", {Down(kStart), Wait(30), Move(Offset(0, 5))}, {"sound:PlayerTap"}, true},
        SwipeCase{"ATieDoesNothing", {Down(kStart), Move(Offset(80, 80))}, {}, false},
        SwipeCase{"MostlyHorizontalDoesNothing", {Down(kStart), Move(Offset(150, 101))}, {}, false},
        SwipeCase{"ActsOnEveryLaterTickOfMovementButNotWhileResting",
                  {Down(kStart), Move(Offset(0, 120)), Move(Offset(0, 140)), Wait(1), Move(Offset(0, 160))},
                  {"sound:PlayerTap", "sound:PlayerTap", "sound:PlayerTap"},
                  true},
        SwipeCase{"TheDirectionIsTheWholeDisplacementFromTheStart",
                  {Down(kStart), Move(Offset(0, 120)), Move(Offset(0, -120))},
                  {"sound:PlayerTap", "sound:Swipe"},
                  true},
        SwipeCase{"FingerLiftedOnTheLeftHidesTheMarker",
                  {Down(kStart), Move(Offset(0, 120)), Up(Offset(0, 120))},
                  {"sound:PlayerTap"},
                  false},
        SwipeCase{"CancelledTouchLeavesTheMarker",
                  {Down(kStart), Move(Offset(0, 120)), Cancel(Offset(0, 120))},
                  {"sound:PlayerTap"},
                  true},
        SwipeCase{"SwipeEndingOnTheRightLeavesTheMarker",
                  {Down(kStart), Move(Offset(0, 120)), Move({1500, 620}), Up({1500, 620})},
                  {"sound:PlayerTap"},
                  true},
        SwipeCase{"ASecondFingersStartReplacesTheFirsts",
                  {Down(kStart), Down(Offset(0, 300), 1), Move(Offset(0, 120))},
                  {"sound:Swipe"},
                  true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SwipeTime, ExactlyTheThresholdIsNotEnoughAndOneTickMoreIs) {
    FlightScene scene;
    game::PlayerController& bird = scene.Bird();
    // Puts distance out of reach, so the moves of 5 and 6 pixels below can act through elapsed
    // time alone.
    bird.maxSwipeDist = 1000.0f;
    scene.TakeReports();
    scene.input().QueueTouchDown(0, kStart);
    scene.Ticks(1);
    // Game time is summed tick by tick; the bird keeps times as floats.
    const double began = engine::Time::time;
    double now = began;
    // Repeated addition reproduces the rounding of a clock summed tick by tick; 20 * deltaTime
    // could differ in the last bits and miss the exact tie.
    for (int i = 0; i < 20; ++i) now += engine::Time::deltaTime;
    // Both times are narrowed before subtracting, because narrowing the difference of the doubles
    // could round to another float.
    bird.maxSwipeTime = static_cast<float>(now) - static_cast<float>(began);

    // 19 resting ticks and the tick of the move make the 20 ticks summed above.
    scene.Ticks(19);
    scene.input().QueueTouchMove(0, Offset(0, 5));
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeReports(), Reports{}) << "a swipe lasting exactly maxSwipeTime";
    // The finger has to move again, to 6 pixels, because a resting finger triggers nothing even
    // once the time has passed.
    scene.input().QueueTouchMove(0, Offset(0, 6));
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeReports(), Reports{"sound:PlayerTap"});
}

TEST(SwipeEffect, AFlapTiltsUpAndLiftsADiveTurnsToMinusTwentyAndPushesDown) {
    FlightScene scene;
    game::PlayerController& bird = scene.Bird();
    // With no smoothing time, the angles below can be compared with the exact 30 and -20 degrees
    // of the swipes.
    bird.tiltSmooth = 0.0f;
    Play(scene, {Down(kStart), Move(Offset(0, 120))});
    EXPECT_NEAR(flight_testing::ZAngle(bird), 30.0f, 1e-3f);
    // Screen pixels become world units from the centre (960, 540) at 54 pixels a unit: the touch
    // at (400, 620) puts the marker near (-10.37, 1.48).
    EXPECT_NEAR(scene.marker().transform().position().x, (Offset(0, 120).x - 960.0f) / 54.0f, 1e-4f);
    EXPECT_NEAR(scene.marker().transform().position().y, (Offset(0, 120).y - 540.0f) / 54.0f, 1e-4f);
    EXPECT_EQ(scene.birdBody().velocity().y, 0.0f) << "the force waits for the next physics step";
    scene.Ticks(1);
    EXPECT_GT(scene.birdBody().velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(scene.birdBody().linearDrag, 8.0f);

    // The finger is still down from the flap, so this needs no new Down: the displacement is again
    // taken from kStart and is now 120 pixels downwards.
    Play(scene, {Move(Offset(0, -120))});
    EXPECT_NEAR(flight_testing::ZAngle(bird), -20.0f, 1e-3f);
    // The flap left the bird with upward velocity, so the dive gets a few ticks before the sign is
    // checked.
    scene.Ticks(3);
    EXPECT_LT(scene.birdBody().velocity().y, 0.0f);
}

TEST(SwipeEffect, WhilePausedASwipeSoundsAndItsForceWaitsForTheNextStep) {
    FlightScene scene;
    scene.Bird();
    scene.TakeReports();
    engine::Time::timeScale = 0.0f;
    Play(scene, {Down(kStart), Move(Offset(0, 120))});
    // Frozen ticks must neither apply the pending force nor lose it, and the resting finger must
    // not sound again.
    scene.Ticks(5);
    EXPECT_EQ(scene.TakeReports(), Reports{"sound:PlayerTap"});
    EXPECT_EQ(scene.birdBody().velocity().y, 0.0f);
    engine::Time::timeScale = 1.0f;
    scene.Ticks(1);
    EXPECT_GT(scene.birdBody().velocity().y, 0.0f);
}

// The two magazine counts are set before two successive ticks, which shows which of them the touch
// is judged by.
struct PushBackCase {
    const char* name;
    int loadedBeforeTheTouchTick;
    int loadedDuringTheTouchTick;
    bool pushed;
};

void PrintTo(const PushBackCase& c, std::ostream* os) { *os << c.name; }

class PushBackTest : public ::testing::TestWithParam<PushBackCase> {
protected:
    FlightScene scene;
};

// The bird decides on its copy of the magazine taken at the end of the previous tick.
TEST_P(PushBackTest, ARightHalfTouchPushesBackOnlyWithALoadedBulletCopiedATickEarlier) {
    game::PlayerController& bird = scene.Bird();
    bird.tiltSmooth = 0.0f;
    scene.level().loadedBullets = GetParam().loadedBeforeTheTouchTick;
    // This tick ends with the bird copying the count; the change on the next line comes too late
    // for the touch that follows.
    scene.Ticks(1);
    scene.level().loadedBullets = GetParam().loadedDuringTheTouchTick;
    scene.input().QueueTouchDown(1, kRight);
    scene.Ticks(1);
    // The bird stands at x = -12 and one push moves it 1.5 to the left.
    const float expected = GetParam().pushed ? -13.5f : -12.0f;
    EXPECT_FLOAT_EQ(bird.transform().position().x, expected);
    // Holding or moving the finger does not push again.
    scene.input().QueueTouchMove(1, {kRight.x + 50, kRight.y});
    scene.Ticks(3);
    EXPECT_FLOAT_EQ(bird.transform().position().x, expected);
}

// The first two rows separate the copy from the live count: a magazine emptied just before the
// touch still pushes, and one filled just then does not.
INSTANTIATE_TEST_SUITE_P(Cases, PushBackTest,
                         ::testing::Values(PushBackCase{"LoadedThenEmptied", 1, 0, true},
                                           PushBackCase{"EmptyThenLoaded", 0, 1, false},
                                           PushBackCase{"Empty", 0, 0, false}, PushBackCase{"Loaded", 3, 3, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TouchStep, ABirdFlapsAndIsPushedBackInOneTickByTwoFingers) {
    FlightScene scene;
    game::PlayerController& bird = scene.Bird();
    bird.tiltSmooth = 0.0f;
    scene.level().loadedBullets = 1;
    // The tick of this touch also lets the bird copy the loaded bullet, without which the
    // right-hand touch in the next tick would not push.
    Play(scene, {Down(kStart)});
    scene.TakeReports();
    // Queued directly instead of through Play, so that both touches fall in the same tick.
    scene.input().QueueTouchMove(0, Offset(0, 120));
    scene.input().QueueTouchDown(1, kRight);
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeReports(), Reports{"sound:PlayerTap"});
    EXPECT_FLOAT_EQ(bird.transform().position().x, -13.5f);
}

TEST(TouchStep, AFingerOnTheUiSkipsTheWholeStepPushBackIncluded) {
    FlightScene scene;
    engine::GameObject& canvas = scene.Spawn("Canvas");
    scene.Add<engine::Canvas>(canvas);
    engine::GameObject& button = scene.Spawn("PauseButton", &canvas);
    auto& rect = scene.Add<engine::RectTransform>(button);
    rect.anchoredPosition = {500.0f, 400.0f};
    scene.Add<engine::Image>(button);
    scene.Wake(canvas);
    // The button's offset (500, 400) from the screen centre (960, 540). It lies in the right half,
    // so without the button this touch would push the bird back.
    const Vector2 onButton{1460.0f, 940.0f};

    game::PlayerController& bird = scene.Bird();
    bird.tiltSmooth = 0.0f;
    scene.level().loadedBullets = 1;
    Play(scene, {Down(kStart)});
    scene.TakeReports();
    scene.input().QueueTouchMove(0, Offset(0, 120));
    scene.input().QueueTouchDown(1, onButton);
    scene.Ticks(1);
    EXPECT_EQ(scene.TakeReports(), Reports{});
    // Finger 0 is not over the button, yet its swipe is dropped as well.
    EXPECT_FALSE(scene.marker().activeSelf());
    EXPECT_FLOAT_EQ(bird.transform().position().x, -12.0f);
}

}  // namespace
