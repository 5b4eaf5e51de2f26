/*
 * Checks how the boss flies its round of target points. The stage builds a boss with a kinematic
 * body and an empty target list, each test adds its points, and Begin wakes the boss and starts
 * play. The tests then step tick by tick, comparing the position and, through the type's field
 * data, the index of the point being flown to.
 */
#include "LevelStage.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/weapons/EnemyBird.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::LevelStage;

namespace {

constexpr float kSpeed = 6.0f;  // a tenth of a unit a tick

// A boss with a kinematic body flying through target points.
class BossStage {
public:
    // The target list is emptied so that a test works with just the points it adds.
    explicit BossStage(engine::Vector3 start) {
        engine::GameObject& object = stage.world().Spawn("Boss");
        object.transform().setPosition(start);
        stage.world().Add<engine::Rigidbody2D>(object).bodyType = engine::RigidbodyType2D::Kinematic;
        boss = &stage.world().Add<game::EnemyBird>(object);
        boss->speed = kSpeed;
        boss->target.clear();
    }

    void Point(engine::Vector3 at) {
        engine::GameObject& point = stage.Empty("Point", at);
        boss->target.emplace_back(&point);
    }

    // The points have to be added before this call, because the boss wakes here with the list as
    // it stands.
    void Begin() {
        stage.world().Wake(boss->gameObject());
        stage.state().StartPlay();
    }

    engine::Vector3 At() const { return boss->transform().position(); }
    // Reads the index by its field name through the type data, so renaming that field breaks these
    // tests when they run and not when they compile.
    int Current() const { return boss->typeInfo()->FindField("current")->write(boss).get<int>(); }

    // The boss's position after each of a number of ticks.
    std::vector<engine::Vector3> Track(int ticks) {
        std::vector<engine::Vector3> track;
        for (int i = 0; i < ticks; ++i) {
            stage.Ticks(1);
            track.push_back(At());
        }
        return track;
    }

    LevelStage stage;
    game::EnemyBird* boss = nullptr;
};

// A full round takes 22 ticks: ten moves of 0.1 and one still tick for each of the two points. The
// boss holds 1.0 after ticks 1 and 2, 0.0 after ticks 12 and 13, and 1.0 again after ticks 23 and
// 24.
TEST(EnemyBirdTest, LoopsBetweenTwoPointsAtASteadySpeedWithOneStillTickAtEach) {
    BossStage s({12.0f, 1.0f, 0.0f});
    s.Point({12.0f, 1.0f, 0.0f});
    s.Point({12.0f, 0.0f, 0.0f});
    s.Begin();

    const std::vector<engine::Vector3> track = s.Track(25);

    // A move is taken by the next physics step, so each point's still tick
    // shows as one position held over two ticks.
    const std::vector<float> heights = {1.0f, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f,
                                        0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f, 0.9f};
    ASSERT_EQ(track.size(), heights.size());
    for (std::size_t tick = 0; tick < track.size(); ++tick) {
        EXPECT_NEAR(track[tick].y, heights[tick], 1e-4f) << "after tick " << tick + 1;
        EXPECT_FLOAT_EQ(track[tick].x, 12.0f);
    }
}

// The way of 0.5 takes five moves, so ten ticks are ample. With one point the next index wraps
// back to 0, and the boss must rest exactly on the point without trembling around it.
TEST(EnemyBirdTest, WithOnePointFliesThereAndStaysWithItsIndexAtZero) {
    BossStage s({12.0f, 0.0f, 0.0f});
    s.Point({12.0f, 0.5f, 0.0f});
    s.Begin();

    s.Track(10);
    EXPECT_EQ(s.At(), (engine::Vector3{12.0f, 0.5f, 0.0f}));
    for (int tick = 0; tick < 5; ++tick) {
        s.stage.Ticks(1);
        EXPECT_EQ(s.Current(), 0);
        EXPECT_EQ(s.At(), (engine::Vector3{12.0f, 0.5f, 0.0f}));
    }
}

// The boss moves in x and y only, so its depth stays 0 and never equals the point's depth of 1.
// The index therefore stays at 0 and the second point is not flown to, though 60 ticks would leave
// time for it.
TEST(EnemyBirdTest, APointAtAnotherDepthIsNeverReachedSoTheBossStaysOnIt) {
    BossStage s({12.0f, 0.0f, 0.0f});
    s.Point({12.0f, 0.5f, 1.0f});
    s.Point({12.0f, -3.0f, 0.0f});
    s.Begin();

    s.Track(60);

    EXPECT_NEAR(s.At().y, 0.5f, 1e-5f);
    EXPECT_EQ(s.Current(), 0);
}

TEST(EnemyBirdTest, WithNoPointsOrAnEmptySlotStaysWhereItIs) {
    // Zero gives an empty list, where there is nothing to index; two gives a list whose entries
    // refer to no object.
    for (const int emptySlots : {0, 2}) {
        BossStage s({12.0f, 2.0f, 0.0f});
        s.boss->target.resize(static_cast<std::size_t>(emptySlots));
        s.Begin();

        s.Track(10);

        EXPECT_EQ(s.At(), (engine::Vector3{12.0f, 2.0f, 0.0f})) << emptySlots;
        EXPECT_EQ(s.Current(), 0) << emptySlots;
    }
}

// Play stops before the first tick. Thirty ticks at 0.1 would otherwise have carried the boss
// about the whole 3 units to its point.
TEST(EnemyBirdTest, StandsStillWhilePlayIsStopped) {
    BossStage s({12.0f, 0.0f, 0.0f});
    s.Point({12.0f, -3.0f, 0.0f});
    s.Begin();
    s.stage.state().StopPlay();

    s.Track(30);

    EXPECT_EQ(s.At(), (engine::Vector3{12.0f, 0.0f, 0.0f}));
}

}  // namespace
