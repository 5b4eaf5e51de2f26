/*
 * Tests the engine's seeded integer ranges for bounds, evenness and repeatability. Fixed seeds
 * make a run give the same draws each time, so even the statistical checks can't fail by chance.
 * The lists of expected numbers tie a seed to exact results, and the last test checks the standard
 * generator itself, which helps to tell a library change from a change in the mapping.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

struct IntRangeCase {
    const char* name;
    int min;
    int max;
};

class IntRangeBounds : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRangeBounds, EveryDrawIsInsideTheHalfOpenRangeAndBothEndsAppear) {
    const IntRangeCase& c = GetParam();
    engine::Random random(99);
    bool sawMin = false, sawLast = false;
    // The widest case has ten values, so 4000 draws leave practically no chance of missing either
    // end.
    for (int i = 0; i < 4000; ++i) {
        const int n = random.Range(c.min, c.max);
        ASSERT_GE(n, c.min) << c.name;
        ASSERT_LT(n, c.max) << c.name;
        sawMin = sawMin || n == c.min;
        sawLast = sawLast || n == c.max - 1;
    }
    EXPECT_TRUE(sawMin) << c.name;
    EXPECT_TRUE(sawLast) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRangeBounds,
                         ::testing::Values(IntRangeCase{"small", 0, 3}, IntRangeCase{"across zero", -5, 5},
                                           IntRangeCase{"negative", -10, -7},
                                           IntRangeCase{"at the bottom", INT_MIN, INT_MIN + 2},
                                           IntRangeCase{"at the top", INT_MAX - 2, INT_MAX}),
                         [](const auto& tested) {
                             std::string name = tested.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "at the top" becomes "at_the_top".
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(RandomIntRangeTest, ASingleValueOrEmptyRangeGivesItsMinimumAndDrawsNothing) {
    // Two generators with the same seed stay in step as long as they have drawn equally often,
    // which lets the last comparison reveal an extra or missing draw.
    engine::Random random(5), untouched(5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(random.Range(7, 8), 7);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(9, 2), 9);
    // The empty ranges drew nothing; a single value draws once.
    for (int i = 0; i < 10; ++i) untouched.Range(7, 8);
    EXPECT_EQ(random.Range(0, 1000), untouched.Range(0, 1000));
}

// The range is 2^32 - 1 values wide, which doesn't fit an int, so computing max - min in int would
// overflow. The outer quarters are each hit by about one draw in four.
TEST(RandomIntRangeTest, TheFullIntRangeReachesBothHalvesWithoutOverflow) {
    engine::Random random(3);
    bool sawLowQuarter = false, sawHighQuarter = false;
    for (int i = 0; i < 1000; ++i) {
        const int n = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(n, INT_MAX);
        sawLowQuarter = sawLowQuarter || n < INT_MIN / 2;
        sawHighQuarter = sawHighQuarter || n > INT_MAX / 2;
    }
    EXPECT_TRUE(sawLowQuarter);
    EXPECT_TRUE(sawHighQuarter);
}

TEST(RandomIntRangeTest, EachValueOfASmallRangeComesUpEquallyOften) {
    constexpr int kValues = 6;
    constexpr int kDraws = 60000;
    engine::Random random(2024);
    std::array<int, kValues> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(random.Range(0, kValues))];
    // Chi-square with 5 degrees of freedom: 20.5 is its 0.1% tail.
    const double expected = static_cast<double>(kDraws) / kValues;
    double chiSquare = 0.0;
    // Each count should be near 10000. If all six were off by 100, the sum would be 6 * 100 * 100
    // / 10000 = 6 and pass; off by 200 it would be 24 and fail.
    for (const int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 20.5);
}

struct SequenceCase {
    uint64_t seed;
    int min;
    int max;
    // Its length also sets how many numbers are drawn.
    std::vector<int> expected;
};

class IntRangeSequence : public ::testing::TestWithParam<SequenceCase> {};

// Worked out from the generator's definition in the C++ standard and the
// mapping's rule, outside the code under test: a change of library or of the
// mapping shows here first.
TEST_P(IntRangeSequence, ASeedGivesTheSameNumbersOnEveryPlatform) {
    const SequenceCase& c = GetParam();
    engine::Random random(c.seed);
    std::vector<int> drawn;
    for (size_t i = 0; i < c.expected.size(); ++i) drawn.push_back(random.Range(c.min, c.max));
    EXPECT_EQ(drawn, c.expected);
}

// The first two rows share a seed and agree modulo 100: -594 lies 406 above its minimum, and the
// other row starts with 6.
INSTANTIATE_TEST_SUITE_P(Seeds, IntRangeSequence,
                         ::testing::Values(SequenceCase{42, 0, 100, {6, 24, 50, 62, 81, 28, 36, 44, 50, 57}},
                                           SequenceCase{42, -1000, 1000, {-594, -176, 450, 662, 381, -572}},
                                           SequenceCase{
                                               7, INT_MIN, INT_MAX, {746995417, -314955593, -1099414385, 1045686523}}));

TEST(RandomGeneratorTest, TheGeneratorIsTheStandardsOwn) {
    // The standard fixes the 10000th number of a default-seeded mt19937_64.
    std::mt19937_64 generator;
    // Skips 9999 numbers, so the next call returns the 10000th.
    generator.discard(9999);
    EXPECT_EQ(generator(), 9981545732273789042ULL);
}

}  // namespace
