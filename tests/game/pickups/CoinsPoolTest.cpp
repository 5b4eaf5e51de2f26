/*
 * Runs a coin pool through simulated game time and checks what it places, where and when. The
 * scene wakes a spawner whose pool clones its templates under a parent object, and the tests then
 * find each pickup by its child index: coins first, then the diamond, then the life. Time only
 * moves forward, so each test steps to a moment just before or after a timed call and reads which
 * pickups are active. Switching a pickup off by hand stands for the player collecting it or its
 * leaving the level.
 */
#include "support/TestWorld.h"

#include "engine/core/Time.h"
#include "game/pickups/CoinsPool.h"
#include "game/pickups/PickupsTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// The depth of 2.5 is deliberately not zero: the first coin of a row keeps it while the others are
// put at depth 0, and a zero here would hide the difference.
constexpr Vector3 kSpawnerStart{3.0f, 4.0f, 2.5f};

// A spawner with bare pickup templates: nothing moves a placed pickup, so
// every placement stays where the spawner put it.
class CoinsPoolScene {
public:
    // The pool's fields are filled in before the spawner wakes, because the clones already exist
    // when the constructor returns; the creation test reads them without running a tick.
    explicit CoinsPoolScene(int poolSize) {
        parent_ = &world.Spawn("PooledGems");
        spawner_ = &world.Spawn("Spawner");
        spawner_->transform().setLocalPosition(kSpawnerStart);
        auto& pool = world.Add<game::CoinsPool>(*spawner_);
        pool.pooledGemsParent = parent_;
        pool.poolSize = poolSize;
        // Turned by 30 degrees so that the row test can tell a placement that resets the rotation
        // from one that keeps the template's.
        pool.gemPrefab = &Template("Coin", 30.0f);
        pool.DiamondPrefab = &Template("Diamond", 0.0f);
        pool.lifePrefab = &Template("Life", 0.0f);
        poolSize_ = poolSize;
        world.Wake(*parent_);
        world.Wake(*spawner_);
    }

    // Game time is counted from the spawner's first frame, the first tick.
    void RunTo(double seconds) {
        while (engine::Time::time < seconds) world.Ticks(1);
    }

    GameObject& spawner() { return *spawner_; }
    // Relies on the order in which the pool makes its clones. With a pool of 4, children 0 to 3
    // are coins, child 4 is the diamond and child 5 the life; with a pool of 0 the diamond is
    // child 0.
    GameObject& coin(int index) { return *parent_->GetChild(static_cast<std::size_t>(index)); }
    GameObject& diamond() { return *parent_->GetChild(static_cast<std::size_t>(poolSize_)); }
    GameObject& life() { return *parent_->GetChild(static_cast<std::size_t>(poolSize_) + 1); }
    // Stops at the pool size, so an active diamond or life is not counted as a coin.
    int ActiveCoins() {
        int active = 0;
        for (int i = 0; i < poolSize_; ++i) active += coin(i).activeSelf() ? 1 : 0;
        return active;
    }

    TestWorld world{[](engine::TypeRegistry& r) { game::RegisterPickupsTypes(r); }};

private:
    GameObject& Template(const std::string& name, float turnDegrees) {
        GameObject& prefab = world.engine().world().CreateObject(name);
        prefab.SetTemplate(true);
        prefab.transform().setLocalEulerAngles({0.0f, 0.0f, turnDegrees});
        return prefab;
    }

    GameObject* parent_ = nullptr;
    GameObject* spawner_ = nullptr;
    int poolSize_ = 0;
};

void ExpectAt(const GameObject& object, Vector3 expected) {
    const Vector3 p = object.transform().position();
    EXPECT_FLOAT_EQ(p.x, expected.x) << object.name;
    EXPECT_FLOAT_EQ(p.y, expected.y) << object.name;
    EXPECT_FLOAT_EQ(p.z, expected.z) << object.name;
}

TEST(CoinsPoolCreation, ClonesEveryPickupSwitchedOffUnderTheParent) {
    CoinsPoolScene scene(4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scene.coin(i).name, "Coin");
        EXPECT_FALSE(scene.coin(i).activeSelf());
    }
    EXPECT_EQ(scene.diamond().name, "Diamond");
    EXPECT_EQ(scene.life().name, "Life");
    EXPECT_FALSE(scene.diamond().activeSelf());
    EXPECT_FALSE(scene.life().activeSelf());
}

// One pool size with the running total of coins expected after each row, which also sets how many
// rows the test waits for.
struct RowsCase {
    const char* name;
    int poolSize;
    // Coins active after each row, none ever freed.
    std::vector<int> activeAfterRow;
};

class CoinRowsTest : public ::testing::TestWithParam<RowsCase> {};

// Samples 0.1 s on both sides of each five-second mark, for example 4.9 s and 5.1 s for the first
// row. The margin covers several ticks, so the tick on which the time is reached does not matter.
TEST_P(CoinRowsTest, RowsFillFromTheLeftUntilThePoolRunsDry) {
    const RowsCase c = GetParam();
    CoinsPoolScene scene(c.poolSize);
    for (std::size_t row = 0; row < c.activeAfterRow.size(); ++row) {
        scene.RunTo(5.0 * static_cast<double>(row + 1) - 0.1);
        const int before = scene.ActiveCoins();
        scene.RunTo(5.0 * static_cast<double>(row + 1) + 0.1);
        // The count just before a row must still be the one the previous row left, which shows
        // that nothing was placed in between.
        EXPECT_EQ(before, row == 0 ? 0 : c.activeAfterRow[row - 1]) << "row " << row;
        EXPECT_EQ(scene.ActiveCoins(), c.activeAfterRow[row]) << "row " << row;
    }
    // The pool is filled in index order, so coin i sits at place i % 10 of its row.
    for (int i = 0; i < scene.ActiveCoins(); ++i) {
        // Coin 13 has k = 3 and belongs at (6, 4, 0), three units right of the spawner; coin 10
        // has k = 0 and belongs on the spawner itself at (3, 4, 2.5).
        const int k = i % 10;
        ExpectAt(scene.coin(i),
                 k == 0 ? kSpawnerStart : Vector3{kSpawnerStart.x + static_cast<float>(k), kSpawnerStart.y, 0.0f});
        EXPECT_NEAR(scene.coin(i).transform().eulerAngles().z, 0.0f, 1e-4f) << "placed without rotation";
    }
}

// With 25 coins the third row gets only five and the fourth none. The empty pool shows that rows
// falling due with nothing to place do no harm.
INSTANTIATE_TEST_SUITE_P(Pools, CoinRowsTest,
                         ::testing::Values(RowsCase{"TwoFullRowsAndFive", 25, {10, 20, 25, 25}},
                                           RowsCase{"EmptyPool", 0, {0, 0, 0}},
                                           RowsCase{"RoomForAll", 40, {10, 20, 30, 40}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Follows the three timers side by side. At 22.9 s the rows of 5, 10, 15 and 20 s have run, giving
// 40 coins, and the life is still to come.
TEST(CoinsPoolTimedCalls, RowsEveryFiveSecondsDiamondEveryTwelveLifeEveryTwentyThree) {
    struct Checkpoint {
        double seconds;
        int coins;
        bool diamond;
        bool life;
    };
    // The moments must rise, since the scene cannot run back to an earlier one.
    const std::vector<Checkpoint> timeline = {
        {4.9, 0, false, false},   {5.1, 10, false, false}, {9.9, 10, false, false}, {10.1, 20, false, false},
        {11.9, 20, false, false}, {12.1, 20, true, false}, {15.1, 30, true, false}, {22.9, 40, true, false},
        {23.1, 40, true, true},   {25.1, 50, true, true},
    };
    // A hundred coins are more than the five rows need, so the counts show the timing and not a
    // pool running dry.
    CoinsPoolScene scene(100);
    for (const Checkpoint& at : timeline) {
        scene.RunTo(at.seconds);
        EXPECT_EQ(scene.ActiveCoins(), at.coins) << at.seconds << " s";
        EXPECT_EQ(scene.diamond().activeSelf(), at.diamond) << at.seconds << " s";
        EXPECT_EQ(scene.life().activeSelf(), at.life) << at.seconds << " s";
    }
}

// Calls fall due at 12, 24 and 36 s. The one at 24 s finds the diamond still active and must leave
// it where it is; the one at 36 s finds it free and places it again.
TEST(CoinsPoolTimedCalls, ADiamondStillActiveLetsTheNextCallPass) {
    CoinsPoolScene scene(0);
    scene.RunTo(12.1);
    ASSERT_TRUE(scene.diamond().activeSelf());
    ExpectAt(scene.diamond(), kSpawnerStart);

    const Vector3 moved{-6.0f, -2.0f, 1.0f};
    // Moving the spawner makes a second placement visible: without it, a diamond placed again
    // would land on the same spot.
    scene.spawner().transform().setLocalPosition(moved);
    scene.RunTo(24.1);
    ExpectAt(scene.diamond(), kSpawnerStart);

    scene.diamond().SetActive(false);
    scene.RunTo(36.1);
    EXPECT_TRUE(scene.diamond().activeSelf());
    ExpectAt(scene.diamond(), moved);
}

// With all ten coins out after the first row, the two freed here are the only ones the second row
// can use. They take its first two places in index order: coin 3 lands on (-1, 2, 0) and coin 7 on
// (0, 2, 0).
TEST(CoinsPoolTimedCalls, AFreedCoinIsTakenFirstByTheNextRow) {
    CoinsPoolScene scene(10);
    scene.RunTo(5.1);
    scene.coin(3).SetActive(false);
    scene.coin(7).SetActive(false);
    const Vector3 moved{-1.0f, 2.0f, 0.0f};
    scene.spawner().transform().setLocalPosition(moved);
    scene.RunTo(10.1);
    // Ten again means that both freed coins went back out while the other eight stayed active.
    EXPECT_EQ(scene.ActiveCoins(), 10);
    ExpectAt(scene.coin(3), moved);
    ExpectAt(scene.coin(7), {moved.x + 1.0f, moved.y, 0.0f});
}

}  // namespace
