/*
 * Builds a BrokenHeartPool whose own place differs from the parent its clones are parked under,
 * then calls its two handlers directly and looks at which clones got switched on and where. A
 * strike shows a heart at the pool's place, and a bullet bird hit shows an explosion at the point
 * passed in. The last test checks the static channels instead, whose counts start from zero
 * because EffectsScene clears them.
 */
#include "EffectsScene.h"

#include "game/effects/BrokenHeartPool.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;
using testing_support::EffectsScene;

namespace {

// The z of 0.5 shows that a heart takes the pool's full position, whereas an explosion is expected
// at z 0.
constexpr Vector3 kPoolPlace{-12.0f, -3.0f, 0.5f};
constexpr Vector3 kParking{0.0f, -20.0f, 0.0f};

class BrokenHeartScene : public EffectsScene {
public:
    // The fields are filled in before the holder wakes, and one tick runs before a test looks at
    // the clones.
    explicit BrokenHeartScene(int poolSize) {
        parking_ = &world.Spawn("Parking");
        parking_->transform().setLocalPosition(kParking);
        holder_ = &world.Spawn("BrokenHeartPool");
        holder_->transform().setLocalPosition(kPoolPlace);
        pool_ = &world.Add<game::BrokenHeartPool>(*holder_);
        pool_->brokenHeartParent = parking_;
        pool_->poolSize = poolSize;
        pool_->brokenHeartPrefab = &Template("Heart");
        pool_->playerHitExplosionPrefab = &Template("HitExplosion");
        world.Wake(*parking_);
        world.Wake(*holder_);
        world.Ticks(1);
    }

    game::BrokenHeartPool& pool() { return *pool_; }
    GameObject& holder() { return *holder_; }
    GameObject& parking() { return *parking_; }
    // Searches the parking parent's children in order. The templates are created outside that
    // parent, so they can't be found by mistake.
    const GameObject* FirstActive(const std::string& name) const {
        for (std::size_t i = 0; i < parking_->childCount(); ++i) {
            const GameObject& child = *parking_->GetChild(i);
            if (child.name == name && child.activeSelf()) return &child;
        }
        return nullptr;
    }

private:
    GameObject* parking_ = nullptr;
    GameObject* holder_ = nullptr;
    game::BrokenHeartPool* pool_ = nullptr;
};

void ExpectAt(const GameObject* object, Vector3 expected) {
    // A failed ASSERT leaves just this helper, which keeps a null object from being dereferenced
    // below.
    ASSERT_NE(object, nullptr);
    const Vector3 p = object->transform().position();
    EXPECT_FLOAT_EQ(p.x, expected.x);
    EXPECT_FLOAT_EQ(p.y, expected.y);
    EXPECT_FLOAT_EQ(p.z, expected.z);
}

TEST(BrokenHeartPool, BothPoolsWaitSwitchedOffUnderTheParkingParent) {
    BrokenHeartScene scene(3);
    EXPECT_EQ(EffectsScene::Named(scene.parking(), "Heart"), 3);
    EXPECT_EQ(EffectsScene::Named(scene.parking(), "HitExplosion"), 3);
    EXPECT_EQ(scene.FirstActive("Heart"), nullptr);
    EXPECT_EQ(scene.FirstActive("HitExplosion"), nullptr);
    // The clones belong to the parking parent, so the pool's own object gains no children.
    EXPECT_EQ(scene.holder().childCount(), 0u);
}

TEST(BrokenHeartPool, AColumnStrikeShowsAHeartAtThePoolsOwnPlaceOnly) {
    BrokenHeartScene scene(3);
    scene.pool().OnPlayerStruck();
    ExpectAt(scene.FirstActive("Heart"), kPoolPlace);
    EXPECT_EQ(scene.FirstActive("HitExplosion"), nullptr);
}

TEST(BrokenHeartPool, ABulletBirdHitShowsTheExplosionAtTheContactPoint) {
    BrokenHeartScene scene(3);
    scene.pool().OnPlayerHitBulletBird({-11.5f, 2.25f});
    ExpectAt(scene.FirstActive("HitExplosion"), {-11.5f, 2.25f, 0.0f});
    EXPECT_EQ(scene.FirstActive("Heart"), nullptr);
}

TEST(BrokenHeartPool, WithEveryHeartStillRisingAStrikeShowsNone) {
    BrokenHeartScene scene(2);
    // No tick runs between the strikes, so neither heart can return. The third strike finds both
    // in use and the count stays at 2.
    for (int strike = 0; strike < 3; ++strike) scene.pool().OnPlayerStruck();
    EXPECT_EQ(EffectsScene::ActiveNamed(scene.parking(), "Heart"), 2);
    scene.pool().OnPlayerHitBulletBird({0.0f, 0.0f});
    EXPECT_EQ(EffectsScene::ActiveNamed(scene.parking(), "HitExplosion"), 1) << "the other pool is unaffected";
}

TEST(BrokenHeartPool, ListensToStrikesOnlyWhileEnabled) {
    BrokenHeartScene scene(1);
    // The channel is static and shared across the process, so the count of 1 is this pool's own
    // subscription.
    EXPECT_EQ(game::PlayerController::OnPlayerStruck.count(), 1u);
    EXPECT_EQ(game::BulletBird::OnPlayerHitBulletBird.count(), 1u);
    scene.holder().SetActive(false);
    EXPECT_EQ(game::PlayerController::OnPlayerStruck.count(), 0u);
    EXPECT_EQ(game::BulletBird::OnPlayerHitBulletBird.count(), 0u);
}

}  // namespace
