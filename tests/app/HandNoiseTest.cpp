/*
 * Samples a seeded number source and checks that draws repeat for a seed, stay inside the asked
 * range and reach across it. Each test uses fixed seeds, so the sampling checks give the same
 * verdict on every run of the same code rather than passing by luck.
 */
#include "app/HandNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using app::HandNoise;

namespace {

// Builds a new generator per call, so two calls with one seed both begin at its first draw.
std::vector<int> Draws(uint64_t seed) {
    HandNoise noise(seed);
    std::vector<int> drawn;
    for (int i = 0; i < 32; ++i) drawn.push_back(noise.Between(0, 1000));
    return drawn;
}

TEST(HandNoise, ASeedGivesItsOwnSequenceEveryTime) {
    EXPECT_EQ(Draws(7), Draws(7));
    EXPECT_NE(Draws(7), Draws(8));
    EXPECT_NE(Draws(0), Draws(1));
}

struct WholeRange {
    int min;
    int max;
};

class HandNoiseWholeRange : public ::testing::TestWithParam<WholeRange> {};

// Every value of a small range comes up, and nothing outside it.
TEST_P(HandNoiseWholeRange, CoversTheClosedRange) {
    const WholeRange range = GetParam();
    HandNoise noise(11);
    std::vector<bool> seen(static_cast<std::size_t>(range.max - range.min + 1), false);
    for (int i = 0; i < 2000; ++i) {
        const int drawn = noise.Between(range.min, range.max);
        // Must stop the test: a value outside the range would index outside `seen` below.
        ASSERT_GE(drawn, range.min);
        ASSERT_LE(drawn, range.max);
        seen[static_cast<std::size_t>(drawn - range.min)] = true;
    }
    for (std::size_t at = 0; at < seen.size(); ++at) EXPECT_TRUE(seen[at]) << range.min + static_cast<int>(at);
}

INSTANTIATE_TEST_SUITE_P(Ranges, HandNoiseWholeRange,
                         ::testing::Values(WholeRange{12, 18}, WholeRange{5, 12}, WholeRange{-3, 3}, WholeRange{0, 1}));

TEST(HandNoise, AnEmptyOrReversedRangeGivesItsLowerEnd) {
    HandNoise noise(3);
    EXPECT_EQ(noise.Between(4, 4), 4);
    // The lower end means the first argument, so 9 comes back although 2 is smaller.
    EXPECT_EQ(noise.Between(9, 2), 9);
}

TEST(HandNoise, FractionsStayInsideTheirRangeAndSpreadOverIt) {
    HandNoise noise(5);
    float lowest = 200.0f;
    float highest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float drawn = noise.Between(60.0f, 150.0f);
        ASSERT_GE(drawn, 60.0f);
        ASSERT_LE(drawn, 150.0f);
        lowest = std::min(lowest, drawn);
        highest = std::max(highest, drawn);
    }
    // An even spread puts about 44 of 2000 draws in each outer 2 of the 90.
    EXPECT_LT(lowest, 62.0f);
    EXPECT_GT(highest, 148.0f);
}

}  // namespace
