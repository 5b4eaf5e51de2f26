/*
 * Checks how coins, diamonds and lives move and when they switch themselves off. An idle level
 * controller supplies speeds, counter positions and the flags that stop play, and the tests call a
 * pickup's trigger handler directly instead of waiting for a physics contact. An untouched pickup
 * drifts to its own left; once the player touches it, it flies at the boosted speed to its counter
 * and switches off there. The shared cases run for all three types, while the contact and limit
 * cases use the coin alone.
 */
#include "support/LevelState.h"
#include "support/StateWriter.h"
#include "support/TestWorld.h"

#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/level/SceneController.h"
#include "game/pickups/PickupsTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::GameObject;
using engine::Vector3;
using testing_support::SetState;
using testing_support::TestWorld;

namespace {

// Speeds are in units per second and a second is 60 ticks, so a coin drifts 0.05 units a tick, a
// diamond 0.1, and a boosted pickup flies 0.5.
constexpr float kCoinDrift = 3.0f;
constexpr float kDiamondDrift = 6.0f;
constexpr float kBoosted = 30.0f;
constexpr Vector3 kCoinCounter{-10.0f, 8.0f, 0.0f};
constexpr Vector3 kDiamondCounter{0.0f, 8.0f, 0.0f};
constexpr Vector3 kHearts{10.0f, 8.0f, 0.0f};

// A level controller that never wakes: the pickups only read its settings
// and flags, which the tests set.
class PickupScene {
public:
    // The settings are in place before any pickup is made, since a pickup may be woken as soon as
    // this returns.
    PickupScene() {
        level_ = &testing_support::LevelState::MakeIdleController(world);
        level_->coinTranslationSpeed = kCoinDrift;
        level_->diamondTranslationSpeed = kDiamondDrift;
        level_->coinBoostedSpeed = kBoosted;
        level_->collectedCoinPos = kCoinCounter;
        level_->collectedDiamondPos = kDiamondCounter;
        level_->collectedLifePos = kHearts;
        GameObject& player = world.Spawn("Player");
        player.tag = "Player";
        playerShape_ = &world.Add<engine::CircleCollider2D>(player);
    }

    // The type string names both the object and the component looked up in the registry, so it has
    // to be a registered name.
    GameObject& Pickup(const std::string& type, Vector3 at) {
        GameObject& pickup = world.Spawn(type);
        pickup.transform().setLocalPosition(at);
        pickup.AddComponent(*world.registry().Find(type));
        world.Wake(pickup);
        return pickup;
    }

    // Reaches the pickup's script as the first component, which holds because Pickup adds just
    // that one. The handler runs at once, whatever the distance between the two objects.
    static void Touch(GameObject& pickup, engine::Collider2D& other) {
        pickup.components().front()->OnTriggerEnter2D(other);
    }
    void TouchByPlayer(GameObject& pickup) { Touch(pickup, *playerShape_); }

    game::SceneController& level() { return *level_; }

    TestWorld world{[](engine::TypeRegistry& r) {
        game::RegisterPickupsTypes(r);
        r.Add<game::SceneController>("SceneController");
    }};

private:
    game::SceneController* level_ = nullptr;
    engine::CircleCollider2D* playerShape_ = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One pickup type with the drift speed and the counter that the scene's level gives it.
struct Kind {
    const char* type;
    float drift;
    Vector3 counter;
};

class PickupKindTest : public ::testing::TestWithParam<Kind> {
protected:
    PickupScene scene;
};

// Sixty ticks are one second, so x ends at minus the drift speed. Height and the depth of 0.5 must
// not change, unlike in the flight to the counter, which moves to depth 0.
TEST_P(PickupKindTest, DriftsLeftAtItsOwnSpeedUntouched) {
    const Kind k = GetParam();
    GameObject& pickup = scene.Pickup(k.type, {0.0f, 1.0f, 0.5f});
    scene.world.Ticks(60);
    ExpectNear(pickup.transform().position(), {-k.drift, 1.0f, 0.5f}, 1e-3f);
    EXPECT_TRUE(pickup.activeSelf());
}

// Works out the tick of arrival and looks on both sides of it. For the coin the way from (4, -3)
// to (-10, 8) is about 17.8 units, which at 0.5 a tick takes 36 ticks; after 35 it has covered
// 17.5 and must still be active.
TEST_P(PickupKindTest, TouchedByThePlayerFliesStraightToItsCounterAndEndsExactlyThere) {
    const Kind k = GetParam();
    const Vector3 start{4.0f, -3.0f, 1.5f};
    GameObject& pickup = scene.Pickup(k.type, start);
    scene.TouchByPlayer(pickup);
    // The start is taken at depth 0 because the flight runs in that plane; counting the depth of
    // 1.5 would make the way too long.
    const float distance = Vector3::Distance({start.x, start.y, 0.0f}, k.counter);
    const int flightTicks = static_cast<int>(std::ceil(distance / (kBoosted * engine::Time::kTickSeconds)));

    scene.world.Ticks(flightTicks - 1);
    ASSERT_TRUE(pickup.activeSelf()) << "arrives only on its last step";
    const Vector3 p = pickup.transform().position();
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    // Still on the straight line from the start to the counter.
    const Vector3 along = k.counter - Vector3{start.x, start.y, 0.0f};
    // The cross product of the way flown and the whole way is zero when both point along the same
    // line.
    EXPECT_NEAR((p.x - start.x) * along.y - (p.y - start.y) * along.x, 0.0f, 1e-3f);

    scene.world.Ticks(1);
    EXPECT_FALSE(pickup.activeSelf());
    // Compared without tolerance: the last step is cut short to end on the counter instead of
    // passing it.
    EXPECT_EQ(pickup.transform().position().x, k.counter.x);
    EXPECT_EQ(pickup.transform().position().y, k.counter.y);
}

// A pickup stopped in mid-flight must forget that it was touched. Placed again at x = 20, a coin
// has to move to 19.95 by drifting; one that still counted as collected would move 0.5 towards its
// counter.
TEST_P(PickupKindTest, StoppedPlaySwitchesItOffAndAPlacementAfterwardsDriftsUncounted) {
    const Kind k = GetParam();
    for (const char* flag : {"gameOver", "enemyBirdKilled"}) {
        SCOPED_TRACE(flag);
        GameObject& pickup = scene.Pickup(k.type, {5.0f, 0.0f, 0.0f});
        scene.TouchByPlayer(pickup);
        scene.world.Ticks(3);
        SetState(scene.level(), flag, true);
        scene.world.Ticks(1);
        ASSERT_FALSE(pickup.activeSelf());

        // The flag is cleared before the pickup is switched on again, or the next tick would
        // switch it off once more.
        SetState(scene.level(), flag, false);
        pickup.transform().setPosition({20.0f, 0.0f, 0.0f});
        pickup.SetActive(true);
        scene.world.Ticks(1);
        ExpectNear(pickup.transform().position(), {20.0f - k.drift * engine::Time::kTickSeconds, 0.0f, 0.0f});
    }
}

// The life has no speed of its own here and is expected to drift at the diamond's.
INSTANTIATE_TEST_SUITE_P(Pickups, PickupKindTest,
                         ::testing::Values(Kind{"CoinTranslation", kCoinDrift, kCoinCounter},
                                           Kind{"DiamondTranslation", kDiamondDrift, kDiamondCounter},
                                           Kind{"LifeTranslation", kDiamondDrift, kHearts}),
                         [](const auto& row) { return std::string(row.param.type); });

// Thirty ticks are half a second, so an ignored touch leaves the coin at x = -1.5 and height 0. A
// collected one would have climbed towards its counter at height 8.
TEST(PickupContact, OnlyThePlayerCollectsIt) {
    for (const char* tag : {"DeadZonePillar", "PurpleCoin", "Untagged"}) {
        PickupScene scene;
        GameObject& other = scene.world.Spawn("Other");
        other.tag = tag;
        auto& shape = scene.world.Add<engine::CircleCollider2D>(other);
        GameObject& coin = scene.Pickup("CoinTranslation", {0.0f, 0.0f, 0.0f});
        PickupScene::Touch(coin, shape);
        scene.world.Ticks(30);
        ExpectNear(coin.transform().position(), {-kCoinDrift * 0.5f, 0.0f, 0.0f}, 1e-3f);
    }
}

// A start and a drift speed, with where the coin must be and whether it is still active after a
// single tick.
struct EndCase {
    const char* name;
    Vector3 start;
    float drift;
    float timeScale;
    bool stillActive;
    float expectedX;
};

class PickupEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(PickupEndTest, SwitchesOffFarLeftOrOnItsCounter) {
    const EndCase c = GetParam();
    PickupScene scene;
    scene.level().coinTranslationSpeed = c.drift;
    GameObject& coin = scene.Pickup("CoinTranslation", c.start);
    engine::Time::timeScale = c.timeScale;
    scene.world.Ticks(1);
    EXPECT_EQ(coin.activeSelf(), c.stillActive);
    EXPECT_NEAR(coin.transform().position().x, c.expectedX, 1e-4f);
}

// The removal line itself still counts as inside: a coin at -35 stays and one at -35.001 goes. At
// speed 30 a tick covers 0.5 units, so the coin from -9.5 at height 8 lands on its counter at
// (-10, 8) and goes without having been touched, while the one at height 7 passes below it.
INSTANTIATE_TEST_SUITE_P(
    Limits, PickupEndTest,
    ::testing::Values(EndCase{"AtTheRemovalLine", {-35.0f, 0.0f, 0.0f}, 0.0f, 1.0f, true, -35.0f},
                      EndCase{"JustPastTheRemovalLine", {-35.001f, 0.0f, 0.0f}, 0.0f, 1.0f, false, -35.001f},
                      EndCase{"DriftsOntoItsCounterUncollected", {-9.5f, 8.0f, 0.0f}, 30.0f, 1.0f, false, -10.0f},
                      EndCase{"DriftsPastBelowItsCounter", {-9.5f, 7.0f, 0.0f}, 30.0f, 1.0f, true, -10.0f},
                      EndCase{"StandsStillWhilePaused", {0.0f, 0.0f, 0.0f}, 30.0f, 0.0f, true, 0.0f}),
    [](const auto& row) { return std::string(row.param.name); });

// A turn of 90 degrees makes the coin's own left point down in the world, so after one second it
// stands at (0, -3) and not at (-3, 0).
TEST(PickupDrift, FollowsItsOwnAxesWhenTurned) {
    PickupScene scene;
    GameObject& coin = scene.Pickup("CoinTranslation", {0.0f, 0.0f, 0.0f});
    coin.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    scene.world.Ticks(60);
    ExpectNear(coin.transform().position(), {0.0f, -kCoinDrift, 0.0f}, 1e-3f);
}

}  // namespace
