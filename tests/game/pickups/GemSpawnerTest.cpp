/*
 * Moves a spawner between target points on a kinematic body and checks its path, its speed and the
 * cases in which it stops for good. GemSpawnerScene creates the mover at the origin along with its
 * points, but leaves the waking to Start, so a test can still change the component's state. After
 * that the world is stepped and only the mover's position is read.
 */
#include "support/StateWriter.h"
#include "support/TestWorld.h"

#include "engine/core/ObjectRef.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/pickups/GemSpawner.h"
#include "game/pickups/PickupsTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Six units a second: a tenth of a unit a tick.
constexpr float kSpeed = 6.0f;

class GemSpawnerScene {
public:
    explicit GemSpawnerScene(const std::vector<Vector3>& points) {
        mover_ = &world.Spawn("Spawner");
        world.Add<engine::Rigidbody2D>(*mover_).bodyType = engine::RigidbodyType2D::Kinematic;
        spawner_ = &world.Add<game::GemSpawner>(*mover_);
        spawner_->speed = kSpeed;
        // The component begins with two empty entries, which would otherwise come before the
        // points added below.
        spawner_->target.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& point = world.Spawn("Point" + std::to_string(i));
            point.transform().setLocalPosition(points[i]);
            spawner_->target.emplace_back(&point);
        }
    }

    void Start() { world.Wake(*mover_); }
    game::GemSpawner& spawner() { return *spawner_; }
    Vector3 position() const { return mover_->transform().position(); }

    TestWorld world{[](engine::TypeRegistry& r) { game::RegisterPickupsTypes(r); }};

private:
    GameObject* mover_ = nullptr;
    game::GemSpawner* spawner_ = nullptr;
};

TEST(GemSpawnerLoop, VisitsEachPointInTurnAndStartsAgainFromTheFirst) {
    GemSpawnerScene scene({{0.0f, 2.0f, 0.0f}, {0.0f, -2.0f, 0.0f}});
    scene.Start();
    // The heights the mover stands at for more than one tick: its turning points.
    std::vector<float> stops;
    float last = scene.position().y;
    // The first point is 20 ticks away and each later leg takes about 40, so five stops fit well
    // within 400 ticks. The limit ends the loop if the mover gets stuck.
    for (int tick = 0; tick < 400 && stops.size() < 5; ++tick) {
        scene.world.Ticks(1);
        const float y = scene.position().y;
        // Equal heights after two ticks in a row mean that the mover stood still. The second
        // condition records a longer stand once. The first entry is the start at 0, because the
        // first tick only asks for a step.
        if (y == last && (stops.empty() || stops.back() != y)) stops.push_back(y);
        last = y;
        EXPECT_FLOAT_EQ(scene.position().x, 0.0f);
    }
    EXPECT_EQ(stops, (std::vector<float>{0.0f, 2.0f, -2.0f, 2.0f, -2.0f}));
}

TEST(GemSpawnerLoop, StepsAtItsSpeedOfGameTime) {
    GemSpawnerScene scene({{0.0f, 5.0f, 0.0f}});
    scene.Start();
    // One tick to ask and ten steps of a tenth of a unit give a height of 1.
    scene.world.Ticks(11);
    // The first step is asked for on the first tick and taken by the next physics step.
    EXPECT_NEAR(scene.position().y, 1.0f, 1e-4f);
}

struct StayCase {
    const char* name;
    std::vector<Vector3> points;
    int startIndex;
    Vector3 expected;
};

class GemSpawnerEndsTest : public ::testing::TestWithParam<StayCase> {};

TEST_P(GemSpawnerEndsTest, EndsWhereItCanGoNoFurther) {
    const StayCase c = GetParam();
    GemSpawnerScene scene(c.points);
    // Written by field name and before Start, so the mover wakes with this index in place.
    testing_support::SetState(scene.spawner(), "current", c.startIndex);
    scene.Start();
    // Enough for 30 units at this speed, while the furthest point used is little more than 3 away,
    // so the mover has had ample time to come to rest.
    scene.world.Ticks(300);
    const Vector3 p = scene.position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
}

// An index of 5 in a list of two must leave the mover at the origin. In the depth case the mover
// gets to (0, 3) but not to the point's depth of 1, so it never goes on to the second point. Only
// x and y are compared.
INSTANTIATE_TEST_SUITE_P(
    Targets, GemSpawnerEndsTest,
    ::testing::Values(StayCase{"SingleTargetReachedAndKept", {{1.0f, 3.0f, 0.0f}}, 0, {1.0f, 3.0f, 0.0f}},
                      StayCase{"NoTargets", {}, 0, {0.0f, 0.0f, 0.0f}},
                      StayCase{"IndexPastTheList", {{0.0f, 3.0f, 0.0f}, {0.0f, -3.0f, 0.0f}}, 5, {0.0f, 0.0f, 0.0f}},
                      StayCase{"TargetAtAnotherDepthIsNeverReached",
                               {{0.0f, 3.0f, 1.0f}, {0.0f, -3.0f, 0.0f}},
                               0,
                               {0.0f, 3.0f, 0.0f}}),
    [](const auto& row) { return std::string(row.param.name); });

// Builds its own world because GemSpawnerScene clears the target list, and the default entries are
// the subject here.
TEST(GemSpawnerEnds, EmptyEntriesLeaveTheMoverWhereItIs) {
    TestWorld world([](engine::TypeRegistry& r) { game::RegisterPickupsTypes(r); });
    GameObject& mover = world.Spawn("Spawner");
    // Starts away from the origin, so that treating an empty entry as a point at zero would show
    // as movement.
    mover.transform().setLocalPosition({4.0f, 1.0f, 0.0f});
    world.Add<engine::Rigidbody2D>(mover).bodyType = engine::RigidbodyType2D::Kinematic;
    auto& spawner = world.Add<game::GemSpawner>(mover);
    spawner.speed = kSpeed;
    ASSERT_EQ(spawner.target.size(), 2u) << "two empty entries by default";
    world.Wake(mover);
    world.Ticks(60);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(mover.transform().position().y, 1.0f);
}

}  // namespace
