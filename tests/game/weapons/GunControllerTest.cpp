/*
 * Checks how the gun and the right touch marker answer touches: the gun snaps up and eases back to
 * level, and the marker shows while a right-side finger is down. Table rows send short touch
 * sequences through a started level and compare the marker's visibility and the tilt afterwards.
 * Separate tests measure the kick itself, with play running, stopped and paused by a zero time
 * scale. GunStage leaves play stopped, so a test that wants a kick must call Play first.
 */
#include "GunStage.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using testing_support::GunStage;
using testing_support::LevelStage;

namespace {

float Tilt(const engine::GameObject& gun) {
    float z = gun.transform().eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// Touches in the ticks after play has begun, and what the gun and the right
// touch marker show after them.
struct MarkerCase {
    const char* name;
    std::function<void(LevelStage&)> touches;
    bool markerShown;
    // Stays true after the finger lifts, since the gun is still easing back when the row is
    // checked.
    bool kicked;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class GunMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(GunMarkerTest, ShowsTheMarkerAndKicksOnlyForRightSideTouches) {
    GunStage gun(0);
    gun.Play(1);
    engine::GameObject& marker = *gun.level().touchHandleRightPass;
    // Hidden first, so a marker seen afterwards was shown by the touches.
    marker.SetActive(false);

    GetParam().touches(gun.stage());

    EXPECT_EQ(marker.activeSelf(), GetParam().markerShown);
    // One degree separates a kick from rest: the longest row runs three ticks from the kick, and
    // the tilt must still be above it.
    EXPECT_EQ(Tilt(gun.gun()) > 1.0f, GetParam().kicked);
}

// A touch takes effect only in a tick, so each helper queues its event and runs one.
void Down(LevelStage& s, float x) {
    s.touches().Down(0, x, 3.0f);
    s.Ticks(1);
}
void Up(LevelStage& s, float x) {
    s.touches().Up(0, x, 3.0f);
    s.Ticks(1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GunMarkerTest,
    ::testing::Values(MarkerCase{"ARightTouchShowsTheMarker", [](LevelStage& s) { Down(s, 6.0f); }, true, true},
                      MarkerCase{"ATouchOnTheMiddleLineIsIgnored", [](LevelStage& s) { Down(s, 0.0f); }, false, false},
                      MarkerCase{"ALeftTouchIsIgnored", [](LevelStage& s) { Down(s, -6.0f); }, false, false},
                      MarkerCase{"LiftingTheFingerHidesIt",
                                 [](LevelStage& s) {
                                     Down(s, 6.0f);
                                     Up(s, 6.0f);
                                 },
                                 false, true},
                      MarkerCase{"ACanceledTouchLeavesItShown",
                                 [](LevelStage& s) {
                                     Down(s, 6.0f);
                                     // A canceled touch is not a lift, so nothing hides the
                                     // marker.
                                     s.touches().Cancel(0, 6.0f);
                                     s.Ticks(1);
                                 },
                                 true, true},
                      MarkerCase{"LiftingOnTheLeftLeavesItShown",
                                 [](LevelStage& s) {
                                     Down(s, 6.0f);
                                     // The finger crosses the middle before it lifts, and a lift
                                     // on the left is ignored like a press there.
                                     s.touches().Move(0, -6.0f, 3.0f);
                                     s.Ticks(1);
                                     Up(s, -6.0f);
                                 },
                                 true, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(GunKickTest, SnapsToFiveDegreesAndEasesBackToLevel) {
    GunStage gun(0);
    gun.Play(1);
    gun.stage().touches().Down(0, 6.0f, 2.0f);
    gun.stage().Ticks(1);

    // The tick of the kick already eases a little.
    const float kicked = Tilt(gun.gun());
    EXPECT_LT(kicked, 5.0f);
    EXPECT_GT(kicked, 4.0f);
    EXPECT_EQ(gun.level().touchHandleRightPass->transform().position(), (engine::Vector3{6.0f, 2.0f, 0.0f}));

    gun.stage().Ticks(1);
    EXPECT_LT(Tilt(gun.gun()), kicked);
    gun.stage().Ticks(120);
    EXPECT_NEAR(Tilt(gun.gun()), 0.0f, 0.05f);
}

TEST(GunKickTest, StandsStillWhilePlayIsStopped) {
    GunStage gun(0);
    // The starting tilt of 3 catches both errors: easing would pull it towards 0 and a kick would
    // set it to 5.
    gun.gun().transform().setRotation(engine::Quaternion::Euler(0, 0, 3));
    engine::GameObject& marker = *gun.level().touchHandleRightPass;
    marker.SetActive(false);

    gun.stage().touches().Down(0, 6.0f);
    gun.stage().Ticks(30);

    EXPECT_NEAR(Tilt(gun.gun()), 3.0f, 1e-3f);
    EXPECT_FALSE(marker.activeSelf());
}

TEST(GunKickTest, APausedKickStaysAtFiveDegrees) {
    GunStage gun(0);
    gun.Play(1);
    // The kick sets the angle outright, but easing advances by scaled time, so with a zero scale
    // no tick moves the gun back.
    engine::Time::timeScale = 0.0f;

    gun.stage().touches().Down(0, 6.0f);
    gun.stage().Ticks(30);

    EXPECT_NEAR(Tilt(gun.gun()), 5.0f, 1e-3f);
}

}  // namespace
