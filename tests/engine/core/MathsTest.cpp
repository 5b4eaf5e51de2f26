/*
 * Holds the engine's own sine, cosine, arcsine and two-argument arctangent to two standards:
 * closeness to the system's maths library, and identical bits on every platform. Accuracy is
 * measured by mapping floats to ordered integers, sweeping inputs evenly through the powers of two
 * and keeping the worst distance found. Special values are compared separately, since zeros'
 * signs, infinities and NaN don't fit a distance. One digest over a long sweep then guards the
 * exact bits, and a last test covers angles too large for the accuracy sweep.
 */
#include "engine/core/Maths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Floats in order as integers: the distance between two is their ULPs apart.
int64_t Ordered(float v) {
    // Without the sign bit, a float's bits grow with its magnitude, and negating them for negative
    // values puts the whole line in order. For example 1.0f gives 0x3f800000 and the next float up
    // gives one more. Both zeros map to 0, so they count as equal here.
    const auto bits = static_cast<int64_t>(std::bit_cast<uint32_t>(v) & 0x7fffffffu);
    return std::signbit(v) ? -bits : bits;
}

int64_t UlpsApart(float a, float b) {
    // The difference is taken in 64 bits because two values of opposite sign can lie almost 2^32
    // apart, which would overflow an int.
    const int64_t d = Ordered(a) - Ordered(b);
    return d < 0 ? -d : d;
}

// Floats of both signs from 2^lowExponent to 2^highExponent, `perBinade`
// evenly spaced in each power of two.
std::vector<float> Sweep(int lowExponent, int highExponent, uint32_t perBinade) {
    std::vector<float> inputs;
    for (int e = lowExponent; e < highExponent; ++e) {
        const uint32_t first = std::bit_cast<uint32_t>(std::ldexp(1.0f, e));
        // Adding a constant to the bits gives even spacing within one power of two, which holds
        // 2^23 floats. With 20000 samples the step is 8388608 / 20000 = 419, rounded down, so the
        // samples stay below the next power. perBinade must not be zero, and 2^highExponent itself
        // is never produced.
        const uint32_t step = (1u << 23) / perBinade;
        for (uint32_t i = 0; i < perBinade; ++i) {
            const float v = std::bit_cast<float>(first + i * step);
            inputs.push_back(v);
            inputs.push_back(-v);
        }
    }
    return inputs;
}

struct Worst {
    int64_t ulps = 0;
    float at = 0.0f;
};

Worst WorstOver(const std::vector<float>& inputs, const std::function<float(float)>& ours,
                const std::function<float(float)>& reference) {
    Worst worst;
    for (const float v : inputs) {
        const int64_t ulps = UlpsApart(ours(v), reference(v));
        // The strict comparison keeps the first input among equal worst ones. If all results
        // match, the distance stays 0 and `at` stays 0.0f.
        if (ulps > worst.ulps) worst = {ulps, v};
    }
    return worst;
}

// One function under test, with the two system versions it is measured against and the inputs to
// try. The name also becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct UnaryCase {
    const char* name;
    std::function<float(float)> ours;
    std::function<float(float)> systemFloat;
    std::function<double(double)> systemDouble;
    std::vector<float> inputs;
};

class UnaryAccuracy : public ::testing::TestWithParam<UnaryCase> {};

// Against the system's float function and against its double one rounded to
// float (all but exact): within one ULP of either over the whole sweep.
TEST_P(UnaryAccuracy, WithinOneUlpOfTheSystemsFunctionsOverADenseSweep) {
    const UnaryCase& c = GetParam();
    const Worst againstFloat = WorstOver(c.inputs, c.ours, c.systemFloat);
    EXPECT_LE(againstFloat.ulps, 1) << c.name << " at " << againstFloat.at;
    const Worst againstDouble =
        WorstOver(c.inputs, c.ours, [&](float v) { return static_cast<float>(c.systemDouble(v)); });
    EXPECT_LE(againstDouble.ulps, 1) << c.name << " at " << againstDouble.at;
}

std::vector<float> UnitInterval() {
    std::vector<float> inputs = Sweep(-24, 0, 40000);
    // The sweep stops just short of 1, so both ends of arcsine's domain are added by hand.
    inputs.push_back(1.0f);
    inputs.push_back(-1.0f);
    return inputs;
}

// The system functions are overloaded for several types, so lambdas with a fixed parameter type
// pick the float or the double version.
INSTANTIATE_TEST_SUITE_P(Functions, UnaryAccuracy,
                         ::testing::Values(UnaryCase{"sin", engine::Maths::Sin, [](float v) { return std::sin(v); },
                                                     [](double v) { return std::sin(v); }, Sweep(-30, 28, 20000)},
                                           UnaryCase{"cos", engine::Maths::Cos, [](float v) { return std::cos(v); },
                                                     [](double v) { return std::cos(v); }, Sweep(-30, 28, 20000)},
                                           UnaryCase{"asin", engine::Maths::Asin, [](float v) { return std::asin(v); },
                                                     [](double v) { return std::asin(v); }, UnitInterval()}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(MathsAtan2Test, WithinOneUlpOfTheSystemsFunctionsOverAGridOfAllFourQuadrants) {
    // Forty powers of two with 20 samples and both signs give 1600 values, hence 2.56 million
    // pairs. The signs of y and x between them cover the four quadrants.
    const std::vector<float> magnitudes = Sweep(-20, 20, 20);
    Worst worst;
    float worstX = 0.0f;
    for (const float y : magnitudes) {
        for (const float x : magnitudes) {
            const float ours = engine::Maths::Atan2(y, x);
            // Takes the larger of the two distances, so one limit holds against both the float and
            // the double reference.
            const int64_t ulps = std::max(UlpsApart(ours, std::atan2(y, x)),
                                          UlpsApart(ours, static_cast<float>(std::atan2(double{y}, double{x}))));
            if (ulps > worst.ulps) {
                worst = {ulps, y};
                worstX = x;
            }
        }
    }
    EXPECT_LE(worst.ulps, 1) << "at y " << worst.at << " x " << worstX;
}

struct EdgeCase {
    const char* name;
    float y;
    float x;
};

class Atan2Edges : public ::testing::TestWithParam<EdgeCase> {};

// Zeros' signs, infinities and NaN come out as the maths library gives them.
TEST_P(Atan2Edges, MatchTheMathsLibraryExactly) {
    const EdgeCase& c = GetParam();
    const float ours = engine::Maths::Atan2(c.y, c.x);
    const float system = std::atan2(c.y, c.x);
    // NaN is never equal to itself and its bits may differ between libraries, so being NaN is
    // enough. Other results are compared by bits, because == would accept 0.0f for -0.0f.
    if (std::isnan(system)) {
        EXPECT_TRUE(std::isnan(ours)) << c.name;
    } else {
        EXPECT_EQ(std::bit_cast<uint32_t>(ours), std::bit_cast<uint32_t>(system)) << c.name << ": " << ours;
    }
}

// The tiny and huge pairs have quotients outside float's range: 1e-38 / 3e38 underflows, and -3e38
// / 1e-45 overflows. An implementation that divides first has to cope with both.
INSTANTIATE_TEST_SUITE_P(
    Edges, Atan2Edges,
    ::testing::Values(
        EdgeCase{"zero_over_zero", 0.0f, 0.0f}, EdgeCase{"negative_zero_over_zero", -0.0f, 0.0f},
        EdgeCase{"zero_over_negative_zero", 0.0f, -0.0f}, EdgeCase{"negative_zero_over_negative_zero", -0.0f, -0.0f},
        EdgeCase{"zero_over_negative", 0.0f, -3.0f}, EdgeCase{"negative_zero_over_negative", -0.0f, -3.0f},
        EdgeCase{"up", 2.0f, 0.0f}, EdgeCase{"down", -2.0f, -0.0f}, EdgeCase{"infinities", kInf, kInf},
        EdgeCase{"infinities_back", kInf, -kInf}, EdgeCase{"minus_infinities_back", -kInf, -kInf},
        EdgeCase{"finite_over_infinity", 5.0f, kInf}, EdgeCase{"finite_over_minus_infinity", -5.0f, -kInf},
        EdgeCase{"infinity_over_finite", kInf, -1.0f}, EdgeCase{"tiny_over_huge", 1e-38f, 3e38f},
        EdgeCase{"huge_over_tiny", -3e38f, 1e-45f}, EdgeCase{"nan_y", kNaN, 1.0f}, EdgeCase{"nan_x", 1.0f, kNaN}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(MathsTest, ExactValuesAndNonFiniteInputs) {
    EXPECT_EQ(engine::Maths::Sin(0.0f), 0.0f);
    // -0.0f == 0.0f holds, so the sign has to be checked by itself.
    EXPECT_TRUE(std::signbit(engine::Maths::Sin(-0.0f)));
    EXPECT_EQ(engine::Maths::Cos(0.0f), 1.0f);
    EXPECT_EQ(engine::Maths::Asin(1.0f), std::asin(1.0f));
    EXPECT_EQ(engine::Maths::Sin(1e-40f), 1e-40f) << "a subnormal angle is its own sine";
    for (const float bad : {kInf, -kInf, kNaN}) {
        EXPECT_TRUE(std::isnan(engine::Maths::Sin(bad))) << bad;
        EXPECT_TRUE(std::isnan(engine::Maths::Cos(bad))) << bad;
    }
    EXPECT_TRUE(std::isnan(engine::Maths::Asin(1.0001f)));
    EXPECT_TRUE(std::isnan(engine::Maths::Asin(kNaN)));
}

// A digest of every result over a sweep of a million angles: the desktop's
// build and the browser's give this very value (the maths libraries' own
// functions give another on each). A change to the functions or to the
// floating-point flags shows here.
TEST(MathsTest, ASweepGivesTheSameBitsOnEveryPlatform) {
    uint64_t digest = 14695981039346656037ull;
    // Mixes one result's bits into the digest, with unsigned multiplication that wraps. The
    // outcome depends on order, so rearranging the calls or loops below changes the expected
    // value.
    const auto mix = [&](float v) { digest = (digest ^ std::bit_cast<uint32_t>(v)) * 1099511628211ull; };
    // Steps through bit patterns of positive floats from 2^-31 up to 2^29. That is 504,831
    // patterns, or 1,009,662 angles with both signs.
    for (uint32_t bits = 0x30000000u; bits < 0x4E000000u; bits += 997) {
        const float x = std::bit_cast<float>(bits);
        // Flipping these bits leaves the sign alone and changes the exponent by two, so Atan2 gets
        // a positive y of a size not far from x.
        const float other = std::bit_cast<float>(bits ^ 0x01234567u);
        for (const float v : {x, -x}) {
            mix(engine::Maths::Sin(v));
            mix(engine::Maths::Cos(v));
            mix(engine::Maths::Atan2(other, v));
            // Removing the whole part leaves a value strictly between -1 and 1, which keeps
            // Arcsine's argument inside its domain.
            mix(engine::Maths::Asin(v - std::trunc(v)));
        }
    }
    EXPECT_EQ(digest, 0xa8f7e592c47f647aull);
}

TEST(MathsTest, AnglesBeyondPlayStayOnTheUnitCircle) {
    // The accuracy sweep ends at 2^28, about 2.7e8, and the first value lies just past it. Out
    // here the test asks only that sine and cosine agree on some point of the unit circle, with
    // the squares summed in double.
    for (const float huge : {3e8f, -7.5e12f, 1e30f, -3.4e38f}) {
        const double s = engine::Maths::Sin(huge);
        const double c = engine::Maths::Cos(huge);
        EXPECT_NEAR(s * s + c * c, 1.0, 1e-6) << huge;
    }
}

}  // namespace
