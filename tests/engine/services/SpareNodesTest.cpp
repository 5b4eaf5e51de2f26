/*
 * Checks that copying, setting and erasing through SpareNodes leave a map with the same contents
 * as plain map operations would, however many spare nodes are allowed. Copies are tried over pairs
 * of maps, and a longer run of sets and erases is compared with an ordinary map kept alongside.
 */
#include "engine/services/SpareNodes.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using Values = SpareNodes::Values;

struct CopyCase {
    const char* name;
    Values into;
    Values from;
};

class SpareNodesCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(SpareNodesCopy, LeavesExactlyTheSource) {
    // The three limits cover keeping no spares, running short, and having more than any row needs,
    // as the largest map here has three entries.
    for (const std::size_t spares : {std::size_t{0}, std::size_t{1}, std::size_t{16}}) {
        SpareNodes nodes(spares);
        // Each limit needs a fresh copy, because CopyInto changes its target.
        Values into = GetParam().into;
        nodes.CopyInto(into, GetParam().from);
        EXPECT_EQ(into, GetParam().from) << spares << " spares";
    }
}

// Twice kKeyRoom, so the key is certain to be longer than that limit.
const std::string kLongKey(2 * SpareNodes::kKeyRoom, 'k');

INSTANTIATE_TEST_SUITE_P(
    Cases, SpareNodesCopy,
    ::testing::Values(CopyCase{"IntoEmpty", {}, {{"Coins", 3}, {"Lives", 2}}},
                      CopyCase{"SameKeys", {{"Coins", 1}, {"Lives", 1}}, {{"Coins", 3}, {"Lives", 2}}},
                      CopyCase{"KeyDropped", {{"Coins", 1}, {"Lives", 1}}, {{"Lives", 2}}},
                      CopyCase{"KeysSwapped", {{"A", 1}, {"B", 1}}, {{"C", 2}, {"D", 3}, {"E", 4}}},
                      CopyCase{"ToEmpty", {{"Coins", 1}}, {}},
                      CopyCase{"LongerThanTheRoom", {{"Coins", 1}}, {{kLongKey, 5}}}),
    [](const auto& row) { return std::string(row.param.name); });

// Nodes given back by dropped keys serve new ones, and running out of
// spares only means allocating again.
TEST(SpareNodes, SetAndEraseKeepTheMapRightAsSparesComeAndGo) {
    SpareNodes nodes(2);
    Values values;
    Values expected;
    for (int round = 0; round < 5; ++round) {
        for (int key = 0; key < 4; ++key) {
            const std::string name = "Key" + std::to_string(key);
            nodes.Set(values, name, round * 10 + key);
            expected[name] = round * 10 + key;
        }
        // Round 0 drops Key0 and round 1 sets it again before dropping Key1, so keys leave and
        // return throughout; round 4 comes back to Key0.
        nodes.Erase(values, "Key" + std::to_string(round % 4));
        expected.erase("Key" + std::to_string(round % 4));
        // Erasing an absent key must change nothing.
        nodes.Erase(values, "Missing");
        ASSERT_EQ(values, expected) << "round " << round;
    }
}

}  // namespace
}  // namespace engine
