/*
 * Puts one effect under a parent that stands elsewhere, runs a single tick and checks whether its
 * behaviour parked it. Parking means switching the effect off and moving it to the parent's place;
 * otherwise it must stay on and unmoved.
 */
#include "EffectsScene.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>

using engine::GameObject;
using engine::Vector3;
using testing_support::EffectsScene;

namespace {

constexpr Vector3 kParking{7.0f, -1.0f, 0.0f};

struct ParkCase {
    const char* name;
    // The type name that the test looks up in the registry, which lets one test body serve both
    // behaviours.
    const char* behaviour;
    float y;
    bool parked;
};

class EffectParkingTest : public ::testing::TestWithParam<ParkCase> {};

TEST_P(EffectParkingTest, ReturnsToItsParentPastItsLimit) {
    const ParkCase c = GetParam();
    EffectsScene scene;
    GameObject& parent = scene.world.Spawn("Pool");
    parent.transform().setLocalPosition(kParking);
    GameObject& effect = scene.world.Spawn("Effect", &parent);
    effect.transform().setPosition({3.0f, c.y, 0.0f});
    effect.AddComponent(*scene.world.registry().Find(c.behaviour));
    scene.world.Wake(parent);
    scene.world.Ticks(1);

    EXPECT_EQ(effect.activeSelf(), !c.parked);
    const Vector3 p = effect.transform().position();
    EXPECT_FLOAT_EQ(p.x, c.parked ? kParking.x : 3.0f);
    EXPECT_FLOAT_EQ(p.y, c.parked ? kParking.y : c.y);
}

// The two limits treat equality differently. ExplosionBehaviour keeps an effect at -9.5 and parks
// it at -9.501, while BrokenHeartBehaviour keeps one at 1.999 and already parks it at 2.0.
INSTANTIATE_TEST_SUITE_P(Limits, EffectParkingTest,
                         ::testing::Values(ParkCase{"FallenToTheLimit", "ExplosionBehaviour", -9.5f, false},
                                           ParkCase{"FallenJustBelow", "ExplosionBehaviour", -9.501f, true},
                                           ParkCase{"HighUp", "ExplosionBehaviour", 9.0f, false},
                                           ParkCase{"RisenJustBelow", "BrokenHeartBehaviour", 1.999f, false},
                                           ParkCase{"RisenToTheLimit", "BrokenHeartBehaviour", 2.0f, true},
                                           ParkCase{"StartedAbove", "BrokenHeartBehaviour", 5.0f, true},
                                           ParkCase{"LowDown", "BrokenHeartBehaviour", -9.9f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
