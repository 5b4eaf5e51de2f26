/*
 * Checks the numeric contracts that the rest of the engine leans on: rotations, vector steps,
 * blending and seeded random ranges. Rotations are mostly compared as quaternions or by turning a
 * vector, because several angle triples can describe one rotation. Exact comparisons stand where a
 * result must land on its target, and small tolerances where trigonometry rounds.
 */
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Quaternion;
using engine::Vector3;

namespace {

struct EulerCase {
    Vector3 degrees;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, EulerAnglesReadBackTheSameRotation) {
    const Quaternion q = Quaternion::Euler(GetParam().degrees);
    // Compares rotations, not angles: -10 and 350 degrees are one turn, so the triple read back
    // may differ from the one put in.
    const Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_TRUE(q == back) << q.eulerAngles().x << " " << q.eulerAngles().y << " " << q.eulerAngles().z;
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 0, -20}}, EulerCase{{0, 0, 90}},
                                           EulerCase{{0, 180, 0}}, EulerCase{{30, 45, 60}}, EulerCase{{-10, 200, 350}},
                                           EulerCase{{89, 10, 10}}));

TEST(QuaternionTest, ARotationAboutZAloneReadsBackAsThatAngleInZeroTo360) {
    const Vector3 e = Quaternion::Euler(0, 0, -20).eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-4);
    EXPECT_NEAR(e.y, 0.0f, 1e-4);
    EXPECT_NEAR(e.z, 340.0f, 1e-3);
}

TEST(QuaternionTest, RotatesVectorsTheWayEulerComposes) {
    const Vector3 turned = Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6);
    // z is applied first, then x, then y.
    const Vector3 composed = Quaternion::Euler(90, 90, 0) * Vector3(0, 0, 1);
    // The forward vector tells the orders apart: x first puts it on the y axis, which the turn
    // about y leaves alone, while y first would end on the x axis.
    const Vector3 stepwise = Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(90, 0, 0) * Vector3(0, 0, 1));
    EXPECT_TRUE(composed == stepwise);
}

TEST(QuaternionTest, LerpIsNormalisedClampedAndTakesTheShortWay) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 0, 90);
    EXPECT_TRUE(Quaternion::Lerp(a, b, 2.0f) == b);
    EXPECT_TRUE(Quaternion::Lerp(a, b, -1.0f) == a);
    const Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    // The plain average of a and b has a squared length of about 0.854, so this holds only if the
    // blend is rescaled.
    EXPECT_NEAR(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z + mid.w * mid.w, 1.0f, 1e-6);
    EXPECT_NEAR(mid.eulerAngles().z, 45.0f, 1e-3);
    // A quaternion and its negation are the same rotation. Blending without flipping the sign
    // would go the long way and read 225 degrees instead of 45.
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(Quaternion::Lerp(a, negated, 0.5f).eulerAngles().z, 45.0f, 1e-3);
}

TEST(VectorTest, MoveTowardsNeverOvershootsAndLandsExactly) {
    const Vector3 from{0, 0, 0};
    const Vector3 to{3, 4, 0};
    // The distance is 5, so a step of 1 covers a fifth of each component.
    const Vector3 step = Vector3::MoveTowards(from, to, 1.0f);
    EXPECT_FLOAT_EQ(step.x, 0.6f);
    EXPECT_FLOAT_EQ(step.y, 0.8f);
    const Vector3 landed = Vector3::MoveTowards(from, to, 5.0f);
    EXPECT_EQ(landed.x, 3.0f);
    EXPECT_EQ(landed.y, 4.0f);
    EXPECT_EQ(Vector3::MoveTowards(from, to, 100.0f).x, 3.0f);
}

TEST(VectorTest, PointsAreEqualWhenTheirSquaredDistanceIsBelowOneTenBillionth) {
    // The gap of 0.000009 squares to about 8.1e-11, just under the limit; 0.00002 squares to
    // 4e-10, above it.
    EXPECT_TRUE(Vector3(1, 1, 0) == Vector3(1.000009f, 1, 0));
    EXPECT_FALSE(Vector3(1, 1, 0) == Vector3(1.00002f, 1, 0));
}

TEST(MathfTest, LerpClampsItsFactor) {
    EXPECT_EQ(engine::Mathf::Lerp(2, 4, -1), 2);
    EXPECT_EQ(engine::Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_EQ(engine::Mathf::Lerp(2, 4, 3), 4);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f).x, 10.0f);
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndASeedReplays) {
    engine::Random a(42), b(42);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = a.Range(0, 3);
        // Both generators must make the same calls in the same order, or their sequences drift
        // apart.
        EXPECT_EQ(n, b.Range(0, 3));
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
        // The upper int bound is exclusive, so 2 is the highest value and must turn up at least
        // once.
        sawTop = sawTop || n == 2;
        const float f = a.Range(-1.5f, 2.5f);
        EXPECT_EQ(f, b.Range(-1.5f, 2.5f));
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawTop);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty int range gives its minimum";
    EXPECT_EQ(a.Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
