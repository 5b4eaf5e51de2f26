/*
 * Checks the table that gives each held finger a small integer id, starting at 1, and hands freed
 * ids out again. The key type is a template parameter, here a pair or a plain int.
 */
#include "engine/input/TouchIds.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

using Finger = std::pair<long, long>;  // a device and a finger, as SDL names them

TEST(TouchIds, AFingerKeepsItsIdAndANewOneTakesTheSmallestFree) {
    TouchIds<Finger> ids;
    EXPECT_EQ(ids.Acquire({7, 100}), 1);
    EXPECT_EQ(ids.Acquire({7, 200}), 2);
    EXPECT_EQ(ids.Acquire({9, 100}), 3) << "the same finger number on another device is another finger";
    EXPECT_EQ(ids.Acquire({7, 100}), 1) << "asked again, the same id";
    ids.Release({7, 100});
    // -1 means the finger holds no id; looking it up does not assign one.
    EXPECT_EQ(ids.Find({7, 100}), -1);
    EXPECT_EQ(ids.Acquire({7, 300}), 1) << "the freed id goes first";
    ids.Release({1, 1});  // never held: nothing changes
    std::vector<int> held;
    ids.ForEachHeld([&](int id) { held.push_back(id); });
    // Ids are visited in rising order, although 1 was handed out last.
    EXPECT_EQ(held, (std::vector<int>{1, 2, 3}));
}

TEST(TouchIds, ClearFreesEveryId) {
    TouchIds<int> ids;
    ids.Acquire(41);
    ids.Acquire(42);
    ids.Clear();
    int held = 0;
    ids.ForEachHeld([&](int) { ++held; });
    EXPECT_EQ(held, 0);
    EXPECT_EQ(ids.Find(41), -1);
    EXPECT_EQ(ids.Acquire(43), 1);
}

}  // namespace
}  // namespace engine
