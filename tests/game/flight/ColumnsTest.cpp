/*
 * Runs the column pool and the column's part restoring tick by tick and checks on which tick,
 * where and in what order things happen. ColumnPool builds a template and a configured pool in a
 * FlightScene, and the tests then alternate between advancing ticks, changing the run state and
 * counting switched-on columns. Expected times come from PlayTime, so that they carry the same
 * float rounding as the pool's own timer.
 */
#include "FlightScene.h"

#include "engine/core/Time.h"
#include "game/flight/PillarBehaviour.h"
#include "game/flight/PillarPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using flight_testing::FlightScene;

namespace {

constexpr float kSpawnX = 22.0f;

// The pool's timer after n ticks of play: frame times summed as floats.
float PlayTime(int ticks) {
    // Multiplying the tick length by the count could differ from this sum in the last bits, and
    // the tests compare to the exact tick.
    float sum = 0.0f;
    for (int i = 0; i < ticks; ++i) sum += engine::Time::kTickSeconds;
    return sum;
}

// A column pool parked at (30, 5) whose template has two parts and a gap.
class ColumnPool {
public:
    ColumnPool(FlightScene& scene, int poolSize, float spawnRate) {
        // The template stays outside the pool's parent, so the parent's children are the clones
        // and nothing else.
        engine::GameObject& column = scene.Spawn("ColumnTemplate");
        for (const char* part : {"Top", "Bottom", "Gap"}) scene.Spawn(part, &column);
        parent_ = &scene.Spawn("Columns");
        // Differs from the spawn line at x = 22, so a parked column cannot be mistaken for a
        // placed one.
        parent_->transform().setLocalPosition({30.0f, 5.0f, 0.0f});
        pool_ = &scene.Add<game::PillarPool>(*parent_);
        pool_->pillarParent = parent_;
        pool_->pillarPrefab = &column;
        pool_->poolSize = poolSize;
        pool_->spawnRate = spawnRate;
        pool_->xSpawnPosition = kSpawnX;
        // Waking comes last, once every field of the pool is filled in.
        scene.Wake(*parent_);
    }

    game::PillarPool& pool() { return *pool_; }
    std::size_t count() const { return parent_->childCount(); }
    engine::GameObject& column(std::size_t i) const { return *parent_->GetChild(i); }
    // The pool switches a column on when it places it, so the number of active children is the
    // number placed so far.
    int placed() const {
        int active = 0;
        for (std::size_t i = 0; i < count(); ++i) active += column(i).activeSelf() ? 1 : 0;
        return active;
    }

private:
    engine::GameObject* parent_ = nullptr;
    game::PillarPool* pool_ = nullptr;
};

TEST(PillarPool, ClonesItsColumnsInactiveAtTheParentOnItsFirstFrame) {
    FlightScene scene;
    // The first flag ends the run and the second marks the boss as killed. With the run over, the
    // clones are still made but none is placed, which leaves all three to be seen waiting.
    scene.state().SetRun(true, false);
    ColumnPool columns(scene, 3, 4.0f);
    EXPECT_EQ(columns.count(), 0u);
    scene.Ticks(1);
    ASSERT_EQ(columns.count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(columns.column(i).activeSelf());
        EXPECT_EQ(columns.column(i).transform().position(), (engine::Vector3{30.0f, 5.0f, 0.0f}));
        EXPECT_EQ(columns.column(i).GetChild(1)->name, "Bottom") << "parts keep their order";
    }
}

struct TimerCase {
    const char* name;
    float spawnRate;
    int firstColumnTick;
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class ColumnTimerTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(ColumnTimerTest, AColumnComesOnTheTickThePlayTimeReachesTheRate) {
    FlightScene scene;
    ColumnPool columns(scene, 2, GetParam().spawnRate);
    // Stops one tick short, so the single tick that follows pins the moment from both sides.
    scene.Ticks(GetParam().firstColumnTick - 1);
    EXPECT_EQ(columns.placed(), 0);
    scene.Ticks(1);
    EXPECT_EQ(columns.placed(), 1);
}

// A rate equal to the sum of 30 ticks is met on tick 30, so reaching the rate is enough and
// passing it is not needed. The next larger float is missed on tick 30 by the smallest possible
// step and met on tick 31.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnTimerTest,
                         ::testing::Values(TimerCase{"ExactlyTheRate", PlayTime(30), 30},
                                           TimerCase{"JustOverTheRateWaitsATick", std::nextafter(PlayTime(30), 1.0f),
                                                     31}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PillarPool, TheTimerStandsWhileTheRunIsOverAndGoesOnAfter) {
    FlightScene scene;
    ColumnPool columns(scene, 2, PlayTime(30));
    scene.Ticks(20);
    scene.state().SetRun(true, false);
    // Far longer than the interval of 30 ticks, so a timer that ran on would place a column here.
    // Afterwards 20 + 9 = 29 ticks are still too few, and the next one completes the interval.
    scene.Ticks(100);
    EXPECT_EQ(columns.placed(), 0);
    scene.state().SetRun(false, false);
    scene.Ticks(9);
    EXPECT_EQ(columns.placed(), 0);
    scene.Ticks(1);
    EXPECT_EQ(columns.placed(), 1) << "the rest of the interval, not a new one";
}

TEST(PillarPool, TheBossKilledDoesNotStopTheColumns) {
    FlightScene scene;
    scene.state().SetRun(false, true);
    ColumnPool columns(scene, 2, PlayTime(30));
    scene.Ticks(30);
    EXPECT_EQ(columns.placed(), 1);
}

TEST(PillarPool, ColumnsAreTakenInRotationAndPulledBackWhileStillOnTheirWay) {
    FlightScene scene;
    // With a rate of one tick, a column is due on every tick, and each loop step below sees
    // exactly one more.
    const float eachTick = PlayTime(1);
    ColumnPool columns(scene, 3, eachTick);
    // Sixteen heights from 4.5 down to -3 in steps of 0.5. Such halves are exact in a float, so
    // looking them up by equality works.
    const std::set<float> heights{4.5f, 4.0f, 3.5f,  3.0f,  2.5f,  2.0f,  1.5f,  1.0f,
                                  0.5f, 0.0f, -0.5f, -1.0f, -1.5f, -2.0f, -2.5f, -3.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        scene.Ticks(1);
        EXPECT_EQ(columns.placed(), static_cast<int>(i) + 1);
        const engine::Vector3 p = columns.column(i).transform().position();
        EXPECT_EQ(p.x, kSpawnX);
        EXPECT_EQ(heights.count(p.y), 1u) << p.y;
    }
    // This is the index of the column to take next. After columns 0, 1 and 2 it has wrapped from 3
    // to 0, and the fourth placement moves it to 1.
    EXPECT_EQ(columns.pool().objectCount, 0);
    // Column 0 is still switched on and in mid-course, yet its turn has come. The pool goes by
    // rotation alone and does not look for a free column.
    columns.column(0).transform().setPosition({-3.0f, 1.0f, 0.0f});
    scene.Ticks(1);
    EXPECT_EQ(columns.column(0).transform().position().x, kSpawnX);
    EXPECT_EQ(columns.pool().objectCount, 1);
}

TEST(PillarPool, EverySixteenHeightsComeAndNoOther) {
    FlightScene scene;
    ColumnPool columns(scene, 1, PlayTime(1));
    std::set<float> seen;
    // The pool holds one column, so every tick gives column 0 a new height. If the sixteen are
    // equally likely, 400 draws miss one of them with a chance of roughly one in ten billion.
    for (int i = 0; i < 400; ++i) {
        scene.Ticks(1);
        seen.insert(columns.column(0).transform().position().y);
    }
    EXPECT_EQ(seen, (std::set<float>{4.5f, 4.0f, 3.5f, 3.0f, 2.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f, -0.5f, -1.0f, -1.5f,
                                     -2.0f, -2.5f, -3.0f}));
}

TEST(PillarPool, APoolOfNoneMakesAndPlacesNothing) {
    FlightScene scene;
    ColumnPool columns(scene, 0, PlayTime(1));
    // The interval runs out on each of these ticks, so an empty pool must get through a due
    // placement without touching a column.
    scene.Ticks(20);
    EXPECT_EQ(columns.count(), 0u);
    EXPECT_EQ(columns.pool().objectCount, 0);
}

struct RestoreCase {
    const char* name;
    float x;
    bool topShown;
    bool bottomShown;
    bool restored;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class PartRestoreTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(PartRestoreTest, AColumnFarLeftBringsBackBothParts) {
    FlightScene scene;
    engine::GameObject& column = scene.Spawn("Column");
    column.transform().setLocalPosition({GetParam().x, 2.0f, 0.0f});
    // The order of spawning matters: it makes Top and Bottom children 0 and 1, and Gap child 2.
    engine::GameObject& top = scene.Spawn("Top", &column);
    engine::GameObject& bottom = scene.Spawn("Bottom", &column);
    engine::GameObject& gap = scene.Spawn("Gap", &column);
    scene.Add<game::PillarBehaviour>(column);
    scene.Wake(column);
    // Hidden only after the column is awake, so the single tick below decides what comes back.
    top.SetActive(GetParam().topShown);
    bottom.SetActive(GetParam().bottomShown);
    gap.SetActive(false);
    scene.Ticks(1);
    // A part ends up shown if the column restores its parts or if it was never hidden. At x = 3 a
    // missing Bottom therefore stays missing while Top stays on.
    EXPECT_EQ(top.activeSelf(), GetParam().restored || GetParam().topShown);
    EXPECT_EQ(bottom.activeSelf(), GetParam().restored || GetParam().bottomShown);
    EXPECT_FALSE(gap.activeSelf()) << "only the first two children are parts";
}

// The limit itself counts: -20 restores and -19.99 does not.
INSTANTIATE_TEST_SUITE_P(Cases, PartRestoreTest,
                         ::testing::Values(RestoreCase{"TopMissingAtMinusTwenty", -20.0f, false, true, true},
                                           RestoreCase{"BottomMissingFarLeft", -31.0f, true, false, true},
                                           RestoreCase{"BothMissing", -20.0f, false, false, true},
                                           RestoreCase{"JustRightOfMinusTwentyWaits", -19.99f, false, true, false},
                                           RestoreCase{"InViewWaits", 3.0f, true, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
