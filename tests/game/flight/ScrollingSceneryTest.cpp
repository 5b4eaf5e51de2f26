/*
 * Checks endless scenery in two parts: a script that writes a leftward velocity to a body, and two
 * repeat scripts that put a piece ahead once it has gone far enough left. The repeat scripts are
 * first tried on a piece without a velocity, placed near its limit. One of them is then joined
 * with scrolling on a pair of pieces, to show that the spacing survives many jumps.
 */
#include "FlightScene.h"

#include "game/flight/RepeatBackground.h"
#include "game/flight/RepeatingBackground.h"
#include "game/flight/ScrollingObject.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using flight_testing::FlightScene;

namespace {

struct ScrollCase {
    const char* name;
    bool gameOver;
    bool enemyBirdKilled;
    float velocityX;
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class ScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollTest, MovesLeftUnlessTheRunIsOverStoppingInTheSameTick) {
    FlightScene scene;
    engine::GameObject& strip = scene.Spawn("Strip");
    auto& body = scene.Add<engine::Rigidbody2D>(strip);
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    scene.Add<game::ScrollingObject>(strip).scrollSpeed = 5.0f;
    scene.Wake(strip);
    scene.Ticks(2);
    EXPECT_FLOAT_EQ(body.velocity().x, -5.0f);
    EXPECT_LT(strip.transform().position().x, 0.0f);

    // Overwriting the velocity makes the next write visible. In the RunOver row x is 0 already, so
    // it is y going from 7 to 0 that shows a write in that tick.
    body.setVelocity({0.0f, 7.0f});
    scene.state().SetRun(GetParam().gameOver, GetParam().enemyBirdKilled);
    scene.Ticks(1);
    EXPECT_FLOAT_EQ(body.velocity().x, GetParam().velocityX);
    EXPECT_FLOAT_EQ(body.velocity().y, 0.0f) << "written every tick";
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollTest,
                         ::testing::Values(ScrollCase{"RunGoing", false, false, -5.0f},
                                           ScrollCase{"RunOver", true, false, 0.0f},
                                           ScrollCase{"BossKilledKeepsScrolling", false, true, -5.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

// Relative adds two widths to x, Absolute sets x to one width. With a width of 10, a piece at
// -10.5 goes to 9.5 under the first and to 10 under the second.
enum class Rule { Relative, Absolute };

struct RepeatCase {
    const char* name;
    Rule rule;
    float scale;
    float startX;
    int ticks;
    float expectedX;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatTest : public ::testing::TestWithParam<RepeatCase> {};

// A piece whose box is 10 wide before its object's scale.
TEST_P(RepeatTest, APieceLeftOfMinusItsWidthJumpsAhead) {
    const RepeatCase& c = GetParam();
    FlightScene scene;
    engine::GameObject& piece = scene.Spawn("Piece");
    piece.transform().setLocalPosition({c.startX, 3.0f, 4.0f});
    piece.transform().setLocalScale({c.scale, c.scale, 1.0f});
    auto& box = scene.Add<engine::BoxCollider2D>(piece);
    // At scale 2 this box is 20 wide in the world, yet the limit stays at -10 because the scripts
    // go by the unscaled size.
    box.size = {10.0f, 2.0f};
    box.isTrigger = true;
    if (c.rule == Rule::Relative) {
        scene.Add<game::RepeatBackground>(piece);
    } else {
        scene.Add<game::RepeatingBackground>(piece);
    }
    scene.Wake(piece);
    scene.Ticks(c.ticks);
    const engine::Vector3 p = piece.transform().position();
    EXPECT_FLOAT_EQ(p.x, c.expectedX);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
    // Rows that stay put repeat one literal in startX and expectedX, so the exact float comparison
    // is reliable here.
    EXPECT_FLOAT_EQ(p.z, c.startX == c.expectedX ? 4.0f : 0.0f) << "a jump puts the piece at depth 0";
}

// The relative limit is strict and the absolute one isn't: exactly -10 stays under the first and
// jumps under the second. A tick makes at most one relative jump, so -35 is at -15 after one tick
// and at 5 after two.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatTest,
    ::testing::Values(RepeatCase{"RelativeAtExactlyMinusWidthStays", Rule::Relative, 1.0f, -10.0f, 1, -10.0f},
                      RepeatCase{"RelativeKeepsTheOvershoot", Rule::Relative, 1.0f, -10.5f, 1, 9.5f},
                      RepeatCase{"RelativeFarLeftTakesATickPerTwoWidths", Rule::Relative, 1.0f, -35.0f, 1, -15.0f},
                      RepeatCase{"RelativeFarLeftArrives", Rule::Relative, 1.0f, -35.0f, 2, 5.0f},
                      RepeatCase{"RelativeUsesTheUnscaledWidth", Rule::Relative, 2.0f, -10.5f, 1, 9.5f},
                      RepeatCase{"RelativeScaledAtMinusWidthStays", Rule::Relative, 2.0f, -10.0f, 1, -10.0f},
                      RepeatCase{"AbsoluteAtExactlyMinusWidthJumps", Rule::Absolute, 1.0f, -10.0f, 1, 10.0f},
                      RepeatCase{"AbsoluteDropsTheOvershoot", Rule::Absolute, 1.0f, -10.5f, 1, 10.0f},
                      RepeatCase{"AbsoluteJustRightOfMinusWidthStays", Rule::Absolute, 1.0f, -9.99f, 1, -9.99f},
                      RepeatCase{"AbsoluteUsesTheUnscaledWidth", Rule::Absolute, 2.0f, -10.0f, 1, 10.0f}),
    [](const auto& row) { return std::string(row.param.name); });

// Two strips of one width side by side, scrolling: the band never opens.
TEST(RepeatBackground, TwoPiecesStayExactlyOneWidthApart) {
    FlightScene scene;
    engine::GameObject* pieces[2];
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& piece = scene.Spawn("Piece" + std::to_string(i));
        piece.transform().setLocalPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
        scene.Add<engine::Rigidbody2D>(piece).bodyType = engine::RigidbodyType2D::Kinematic;
        auto& box = scene.Add<engine::BoxCollider2D>(piece);
        box.size = {10.0f, 2.0f};
        box.isTrigger = true;
        // At 1/60 s a tick this is about 0.12 units, so a piece passes -10 with an overshoot.
        // Setting x to the width would drop that rest and spoil the spacing; adding 20 keeps it.
        scene.Add<game::ScrollingObject>(piece).scrollSpeed = 7.3f;
        scene.Add<game::RepeatBackground>(piece);
        scene.Wake(piece);
        pieces[i] = &piece;
    }
    // The band travels about 73 units here, so the piece from 0 jumps after roughly 10, 30, 50 and
    // 70 units and the other after 20, 40 and 60.
    for (int tick = 0; tick < 600; ++tick) {
        scene.Ticks(1);
        const float a = pieces[0]->transform().position().x;
        const float b = pieces[1]->transform().position().x;
        ASSERT_NEAR(std::abs(a - b), 10.0f, 1e-3f) << "tick " << tick;
        // Just before a jump the pieces stand near -10 and 0. If the left one jumped a tick late,
        // both would be below 0 and this would fail.
        ASSERT_GE(std::max(a, b), 0.0f) << "tick " << tick;
    }
}

}  // namespace
