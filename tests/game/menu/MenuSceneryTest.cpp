/*
 * Runs the moving decorations of the menu in an otherwise bare world and checks where they are,
 * which way they face and when they change course. The fixture spawns target points and a mover
 * with a kinematic body; a test then fills in the mover's fields, wakes it and steps the world
 * tick by tick. Position and Facing read the mover made last, so NewMover must be called before
 * them. Speeds are per second and sixty ticks make a second.
 */
#include "support/TestWorld.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameTypes.h"
#include "game/menu/DuckMovement.h"
#include "game/menu/UICoinRotation.h"
#include "game/menu/UISceneMovement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game {
namespace {

using Ref = engine::ObjectRef<engine::GameObject>;
using testing_support::TestWorld;

class MenuSceneryTest : public ::testing::Test {
protected:
    // Points are woken at once, unlike movers, because nothing is left to set on them.
    Ref Point(float x, float y) {
        engine::GameObject& point = world_.Spawn("Point");
        point.transform().setPosition({x, y, 0.0f});
        world_.Wake(point);
        return &point;
    }

    // A mover with its kinematic body at (x, y); Mover is DuckMovement or UISceneMovement.
    template <class Mover> Mover& NewMover(float x, float y) {
        engine::GameObject& object = world_.Spawn("Mover");
        object.transform().setPosition({x, y, 0.0f});
        auto& body = world_.Add<engine::Rigidbody2D>(object);
        body.bodyType = engine::RigidbodyType2D::Kinematic;
        body.gravityScale = 0.0f;
        // The object is returned without being woken, so that the caller can set targets and speed
        // before the component starts.
        mover_ = &object;
        return world_.Add<Mover>(object);
    }

    engine::Vector3 Position() const { return mover_->transform().position(); }
    // Rotation about the vertical axis, in degrees: 0 faces right, 180 left.
    float Facing() const {
        // Turns the unit x axis by the mover's rotation and looks at its sign: a half turn about y
        // gives -1 and so 180. Only two exact values can come out, which lets the tests compare
        // them with == and !=.
        const engine::Vector3 right = mover_->transform().rotation() * engine::Vector3{1.0f, 0.0f, 0.0f};
        return right.x > 0.0f ? 0.0f : 180.0f;
    }

    TestWorld world_{RegisterGameTypes};
    engine::GameObject* mover_ = nullptr;
};

TEST_F(MenuSceneryTest, DuckTurnsOnArrivingAtEitherEnd) {
    auto& duck = NewMover<DuckMovement>(0.0f, 5.0f);
    duck.target = {Point(-20.0f, 5.0f), Point(20.0f, 5.0f)};
    duck.duckSpeed = 30.0f;  // half a unit a tick: 40 ticks from end to end
    // The first target lies to the left, so the duck starts out facing left. The first change of
    // facing is then the one at the left end.
    duck.gameObject().transform().setRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    world_.Wake(*mover_);

    std::vector<float> turns;
    float facing = Facing();
    // The 20 units from the start to the left end take 40 ticks and each crossing of 40 units
    // takes 80. Turns therefore fall near ticks 40, 120, 200 and 280, and a fifth would come after
    // the loop ends.
    for (int tick = 0; tick < 300; ++tick) {
        world_.Ticks(1);
        if (Facing() != facing) {
            facing = Facing();
            turns.push_back(Position().x);
        }
    }
    // The comparison is exact, so the duck must stand on the end point itself in the tick in which
    // it turns.
    EXPECT_EQ(turns, (std::vector<float>{-20.0f, 20.0f, -20.0f, 20.0f}));
    EXPECT_FLOAT_EQ(Position().y, 5.0f);
}

TEST_F(MenuSceneryTest, DuckBetweenOtherPointsNeverTurns) {
    auto& duck = NewMover<DuckMovement>(0.0f, 0.0f);
    duck.target = {Point(-5.0f, 0.0f), Point(5.0f, 1.0f)};
    duck.duckSpeed = 12.0f;
    world_.Wake(*mover_);
    float leftmost = 0.0f;
    float rightmost = 0.0f;
    for (int tick = 0; tick < 300; ++tick) {
        world_.Ticks(1);
        EXPECT_EQ(Facing(), 0.0f);
        // The extremes prove that the duck did travel to both ends; without them a duck that stood
        // still would pass the facing check as well.
        leftmost = std::min(leftmost, Position().x);
        rightmost = std::max(rightmost, Position().x);
    }
    EXPECT_FLOAT_EQ(leftmost, -5.0f);
    EXPECT_FLOAT_EQ(rightmost, 5.0f);
}

struct HoldCase {
    const char* name;
    int pointCount;
    int startIndex;
    float speed;
};

class MoverHoldTest : public MenuSceneryTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(MoverHoldTest, StaysWhereItIs) {
    const HoldCase c = GetParam();
    auto& mover = NewMover<UISceneMovement>(1.0f, 2.0f);
    // Drops whatever entries the component has by default, so that pointCount alone decides the
    // length of the list.
    mover.target.clear();
    // The points lie well away from the start at (1, 2), so any movement towards one would show in
    // the final position.
    for (int i = 0; i < c.pointCount; ++i) mover.target.push_back(Point(8.0f + static_cast<float>(i), -3.0f));
    mover.uiSceneSpeed = c.speed;
    world_.Wake(*mover_);
    world_.Ticks(1);
    // The index is set after the first tick, when the start-up of the component is over, and not
    // before waking.
    mover.current = c.startIndex;
    world_.Ticks(60);
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
    EXPECT_FLOAT_EQ(Position().y, 2.0f);
}

// Each row takes away one thing the mover needs: an index inside the list, any point at all, or a
// speed. The last argument turns the row's name into the test's name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, MoverHoldTest,
                         ::testing::Values(HoldCase{"IndexPastItsOnlyPoint", 1, 1, 5.0f},
                                           HoldCase{"NoPointsAtAll", 0, 0, 5.0f}, HoldCase{"SpeedZero", 2, 0, 0.0f}),
                         [](const ::testing::TestParamInfo<HoldCase>& row) { return std::string(row.param.name); });

TEST_F(MenuSceneryTest, SceneMoverVisitsItsPointsInOrderAndStartsAgain) {
    auto& mover = NewMover<UISceneMovement>(0.0f, 0.0f);
    mover.target = {Point(0.0f, 1.0f), Point(0.0f, -1.0f)};
    mover.uiSceneSpeed = 6.0f;
    world_.Wake(*mover_);
    world_.Ticks(1);
    // Aims at the second point first. At a tenth of a unit a tick, -1 is reached after about 10
    // ticks and each later leg takes about 20, so sixty ticks hold three arrivals.
    mover.current = 1;
    // Where the mover stood each time it went on to its next point.
    std::vector<float> reached;
    for (int tick = 0; tick < 60; ++tick) {
        const int before = mover.current;
        world_.Ticks(1);
        // A changed index marks an arrival. The height is read in that same tick, so the exact
        // values expected below mean the mover still stands on the point it is leaving.
        if (mover.current != before) reached.push_back(Position().y);
    }
    EXPECT_EQ(reached, (std::vector<float>{-1.0f, 1.0f, -1.0f}));
}

struct SpinCase {
    float speed;
    float zAfterOneSecond;
};

class CoinSpinTest : public MenuSceneryTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(CoinSpinTest, TurnsAboutItsOwnDepthAxis) {
    engine::GameObject& coin = world_.Spawn("Coin");
    world_.Add<UICoinRotation>(coin).spikeRotationSpeed = GetParam().speed;
    world_.Wake(coin);
    world_.Ticks(60);
    // Angles are read back in the range from 0 to 360, so a second at -90 degrees per second is
    // expected as 270.
    EXPECT_NEAR(coin.transform().eulerAngles().z, GetParam().zAfterOneSecond, 0.01f);
    EXPECT_NEAR(coin.transform().eulerAngles().y, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CoinSpinTest,
                         ::testing::Values(SpinCase{90.0f, 90.0f}, SpinCase{-90.0f, 270.0f}, SpinCase{0.0f, 0.0f}));

}  // namespace
}  // namespace game
