/*
 * Checks that a collider's ClosestPoint gives the nearest point of its shape in world space, or
 * the query itself when that lies inside. Each row builds one object in a fresh PhysicsScene with
 * its own position, turn and scale, adds a box or a circle with an offset, wakes it and asks once.
 * The expected points follow from the size and offset after scaling, turning and moving, in that
 * order.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::PhysicsScene;

namespace {

enum class Shape { Box, Circle };

struct ClosestCase {
    const char* name;
    Shape shape;
    Vector2 sizeOrRadius;  // a box's size, or a circle's radius in x
    Vector2 offset;
    Vector3 position;
    // Degrees. A turn about z rotates the shape in the plane, and 180 about y mirrors it.
    Vector3 euler;
    Vector3 scale;
    Vector2 query;
    // Equal to the query for a point inside, which also selects the strict comparison in the test.
    Vector2 expected;
};

class ClosestPointTest : public ::testing::TestWithParam<ClosestCase> {
protected:
    PhysicsScene scene;
};

TEST_P(ClosestPointTest, GivesTheNearestPointOfTheShapeOrThePointItselfInside) {
    const ClosestCase c = GetParam();
    GameObject& object = scene.Object("Shape");
    object.transform().setLocalPosition(c.position);
    object.transform().setLocalEulerAngles(c.euler);
    object.transform().setLocalScale(c.scale);
    engine::Collider2D* collider = nullptr;
    if (c.shape == Shape::Box) {
        collider = &scene.Box(object, c.sizeOrRadius);
    } else {
        collider = &scene.Circle(object, c.sizeOrRadius.x);
    }
    collider->offset = c.offset;
    // The pose, the size and the offset are all in place before the object is woken and queried.
    scene.Wake(object);

    const Vector2 nearest = collider->ClosestPoint(c.query);
    // A row marks an inside point by repeating the query as the expected value; both come from the
    // same literals, so == is reliable here. The result must then match exactly, because a point
    // taken into the shape's local space and back could pick up rounding from the turn. Points on
    // the outline go through such arithmetic and get a tolerance.
    if (c.expected.x == c.query.x && c.expected.y == c.query.y) {
        EXPECT_EQ(nearest.x, c.query.x) << "a point inside is given back as it is";
        EXPECT_EQ(nearest.y, c.query.y);
    } else {
        EXPECT_NEAR(nearest.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(nearest.y, c.expected.y, 1e-4f);
    }
}

constexpr Vector3 kNoTurn{0.0f, 0.0f, 0.0f};
constexpr Vector3 kUnit{1.0f, 1.0f, 1.0f};

// In ScaledTurnedBoxWithOffset the scale makes the 2 by 1 box 4 by 2 and the offset (1, 0); the
// quarter turn sends that offset to (0, 1), so the centre is (1, 2) and the top is at 2 + 2 = 4.
// CircleOutside asks from (4, 3) off the centre, a distance of 5, so a radius of 1 lands at (2 +
// 0.8, 0.6). ScaledCircle repeats this with radius 1.5 and gets (3.2, 0.9). TurnedCircleWithOffset
// moves its centre to (0, 1), which puts the lowest point at the origin.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPointTest,
    ::testing::Values(
        ClosestCase{"BoxInsideIsItself",
                    Shape::Box,
                    {2.0f, 1.0f},
                    {},
                    {1.0f, 1.0f},
                    kNoTurn,
                    kUnit,
                    {1.7f, 1.3f},
                    {1.7f, 1.3f}},
        ClosestCase{
            "BoxFaceAbove", Shape::Box, {2.0f, 1.0f}, {}, {1.0f, 1.0f}, kNoTurn, kUnit, {1.5f, 4.0f}, {1.5f, 1.5f}},
        ClosestCase{
            "BoxCorner", Shape::Box, {2.0f, 1.0f}, {}, {1.0f, 1.0f}, kNoTurn, kUnit, {5.0f, -3.0f}, {2.0f, 0.5f}},
        // Turned a quarter: the 2-wide side now runs along y.
        ClosestCase{"TurnedBoxAbove",
                    Shape::Box,
                    {2.0f, 1.0f},
                    {},
                    {1.0f, 1.0f},
                    {0.0f, 0.0f, 90.0f},
                    kUnit,
                    {1.0f, 5.0f},
                    {1.0f, 2.0f}},
        ClosestCase{"TurnedBoxInsideIsItself",
                    Shape::Box,
                    {2.0f, 1.0f},
                    {},
                    {1.0f, 1.0f},
                    {0.0f, 0.0f, 30.0f},
                    kUnit,
                    {0.2f, 0.6f},
                    {0.2f, 0.6f}},
        ClosestCase{"TurnedBoxRight",
                    Shape::Box,
                    {2.0f, 1.0f},
                    {},
                    {1.0f, 1.0f},
                    {0.0f, 0.0f, 90.0f},
                    kUnit,
                    {4.0f, 1.2f},
                    {1.5f, 1.2f}},
        // Turned 45 degrees: a unit square's corner points along +x.
        ClosestCase{"DiagonalBoxCorner",
                    Shape::Box,
                    {1.0f, 1.0f},
                    {},
                    {0.0f, 0.0f},
                    {0.0f, 0.0f, 45.0f},
                    kUnit,
                    {3.0f, 0.0f},
                    {0.70710678f, 0.0f}},
        ClosestCase{"DiagonalBoxFace",
                    Shape::Box,
                    {1.0f, 1.0f},
                    {},
                    {0.0f, 0.0f},
                    {0.0f, 0.0f, 45.0f},
                    kUnit,
                    {2.0f, 2.0f},
                    {0.35355339f, 0.35355339f}},
        ClosestCase{"ScaledTurnedBoxWithOffset",
                    Shape::Box,
                    {2.0f, 1.0f},
                    {0.5f, 0.0f},
                    {1.0f, 1.0f},
                    {0.0f, 0.0f, 90.0f},
                    {2.0f, 2.0f, 1.0f},
                    {1.0f, 9.0f},
                    {1.0f, 4.0f}},
        // Facing the other way: the offset mirrors to the left.
        ClosestCase{"MirroredBoxWithOffset",
                    Shape::Box,
                    {1.0f, 1.0f},
                    {2.0f, 0.0f},
                    {0.0f, 0.0f},
                    {0.0f, 180.0f, 0.0f},
                    kUnit,
                    {-5.0f, 0.0f},
                    {-2.5f, 0.0f}},
        ClosestCase{"CircleInsideIsItself",
                    Shape::Circle,
                    {1.0f, 0.0f},
                    {},
                    {2.0f, 0.0f},
                    kNoTurn,
                    kUnit,
                    {2.5f, 0.5f},
                    {2.5f, 0.5f}},
        ClosestCase{
            "CircleOutside", Shape::Circle, {1.0f, 0.0f}, {}, {2.0f, 0.0f}, kNoTurn, kUnit, {6.0f, 3.0f}, {2.8f, 0.6f}},
        // The larger scale sets the radius: 0.5 * 3.
        ClosestCase{"ScaledCircle",
                    Shape::Circle,
                    {0.5f, 0.0f},
                    {},
                    {2.0f, 0.0f},
                    kNoTurn,
                    {1.0f, 3.0f, 1.0f},
                    {6.0f, 3.0f},
                    {3.2f, 0.9f}},
        ClosestCase{"TurnedCircleWithOffset",
                    Shape::Circle,
                    {1.0f, 0.0f},
                    {1.0f, 0.0f},
                    {0.0f, 0.0f},
                    {0.0f, 0.0f, 90.0f},
                    kUnit,
                    {0.0f, -5.0f},
                    {0.0f, 0.0f}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
