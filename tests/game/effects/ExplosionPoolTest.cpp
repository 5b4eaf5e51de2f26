/*
 * Stores a bird number in the player preferences, wakes an ExplosionPool with four templates and
 * checks which effects it clones and shows for that bird. The clones become children of the pool's
 * own object, so the tests judge the result by counting and locating those children. The handlers
 * are called directly: OnBulletHit shows an explosion and OnBirdWasHit shows feathers. Separate
 * tests cover a full pool, the kept rotation and the channel subscriptions.
 */
#include "EffectsScene.h"

#include "engine/services/PlayerPrefs.h"
#include "game/effects/ExplosionPool.h"

#include <gtest/gtest.h>

#include <string>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::EffectsScene;

namespace {

constexpr int kPoolSize = 3;

class ExplosionPoolScene : public EffectsScene {
public:
    explicit ExplosionPoolScene(int bird, int poolSize = kPoolSize) {
        // Stored before the pool wakes and ticks, since the choice of effects follows from this
        // number.
        engine::PlayerPrefs::SetInt("ActiveBirdNumber", bird);
        holder_ = &world.Spawn("ExplosionPool");
        // Away from the origin, so an effect placed relative to the pool instead of in the world
        // would miss the expected point.
        holder_->transform().setLocalPosition({1.0f, -2.0f, 0.0f});
        pool_ = &world.Add<game::ExplosionPool>(*holder_);
        pool_->longExplosionPrefab = &Template("Long");
        pool_->sharpExplosionPrefab = &Template("Sharp");
        pool_->featherParticlesA = &Template("FeatherA");
        pool_->featherParticlesB = &Template("FeatherB");
        pool_->poolSize = poolSize;
        world.Wake(*holder_);
        // The pools are made on the first frame.
        world.Ticks(1);
    }

    game::ExplosionPool& pool() { return *pool_; }
    GameObject& holder() { return *holder_; }
    // The one switched-on effect of this name at (x, y, 0), if any.
    const GameObject* ShownAt(const std::string& name, Vector2 at) const {
        for (std::size_t i = 0; i < holder_->childCount(); ++i) {
            const GameObject& child = *holder_->GetChild(i);
            const Vector3 p = child.transform().position();
            // Positions are compared exactly. That works because the points in these tests, and
            // their offsets from the pool, are small multiples of 0.5 that a float holds without
            // rounding.
            if (child.name == name && child.activeSelf() && p == Vector3{at.x, at.y, 0.0f}) return &child;
        }
        return nullptr;
    }

private:
    GameObject* holder_ = nullptr;
    game::ExplosionPool* pool_ = nullptr;
};

struct BirdCase {
    const char* name;
    int bird;
    // Empty when that bird shows nothing.
    std::string explosion;
    std::string feathers;
};

class ExplosionPoolBirdTest : public ::testing::TestWithParam<BirdCase> {};

TEST_P(ExplosionPoolBirdTest, MakesAndShowsOnlyTheEffectsOfTheBirdInPlay) {
    const BirdCase c = GetParam();
    ExplosionPoolScene scene(c.bird);
    EXPECT_EQ(game::ExplosionPool::activeBird, c.bird);
    // A known bird gets two pools of 3, so 6 children; the unknown one gets 0.
    const int made = c.explosion.empty() ? 0 : kPoolSize;
    EXPECT_EQ(scene.holder().childCount(), static_cast<std::size_t>(2 * made));
    for (const char* name : {"Long", "Sharp", "FeatherA", "FeatherB"}) {
        // The fields are std::string, so this compares the text and not the pointers.
        const bool ours = name == c.explosion || name == c.feathers;
        EXPECT_EQ(EffectsScene::Named(scene.holder(), name), ours ? kPoolSize : 0) << name;
        EXPECT_EQ(EffectsScene::ActiveNamed(scene.holder(), name), 0) << name << " waits switched off";
    }

    const Vector2 boss{6.0f, 2.5f};
    // A hit on the boss is played as both calls at one point, a hit on a column as OnBulletHit
    // alone. That leaves one set of feathers and two explosions.
    scene.pool().OnBirdWasHit(boss);
    scene.pool().OnBulletHit(boss);
    const Vector2 column{-3.0f, -4.0f};
    scene.pool().OnBulletHit(column);
    // For an unknown bird the three calls above had no pool to draw from and must not have created
    // anything.
    if (c.explosion.empty()) {
        EXPECT_EQ(scene.holder().childCount(), 0u);
        return;
    }
    EXPECT_NE(scene.ShownAt(c.feathers, boss), nullptr);
    EXPECT_NE(scene.ShownAt(c.explosion, boss), nullptr);
    EXPECT_NE(scene.ShownAt(c.explosion, column), nullptr);
    EXPECT_EQ(EffectsScene::ActiveNamed(scene.holder(), c.feathers), 1) << "a column hit shows no feathers";
    EXPECT_EQ(EffectsScene::ActiveNamed(scene.holder(), c.explosion), 2);
}

INSTANTIATE_TEST_SUITE_P(Birds, ExplosionPoolBirdTest,
                         ::testing::Values(BirdCase{"Red", 0, "Long", "FeatherA"},
                                           BirdCase{"Purple", 1, "Sharp", "FeatherB"}, BirdCase{"Unknown", 2, "", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ExplosionPoolTaking, AFullPoolSkipsTheEffectUntilOneIsSwitchedOff) {
    ExplosionPoolScene scene(0, 2);
    scene.pool().OnBulletHit({1.0f, 1.0f});
    scene.pool().OnBulletHit({2.0f, 2.0f});
    // Both effects of this pool of two are still on, so the third hit is dropped and does not move
    // one of them.
    scene.pool().OnBulletHit({3.0f, 3.0f});
    EXPECT_NE(scene.ShownAt("Long", {1.0f, 1.0f}), nullptr);
    EXPECT_NE(scene.ShownAt("Long", {2.0f, 2.0f}), nullptr);
    EXPECT_EQ(scene.ShownAt("Long", {3.0f, 3.0f}), nullptr);

    scene.holder().GetChild(0)->SetActive(false);
    scene.pool().OnBulletHit({4.0f, 4.0f});
    // Comparing with the child itself proves that the freed clone was used again and no new one
    // was made.
    EXPECT_EQ(scene.ShownAt("Long", {4.0f, 4.0f}), scene.holder().GetChild(0));
}

TEST(ExplosionPoolTaking, AnEffectKeepsItsTemplatesRotation) {
    ExplosionPoolScene scene(1, 1);
    // The turn is set on the pooled clone, not on the template, and has to read the same after the
    // hit.
    scene.holder().GetChild(0)->transform().setLocalEulerAngles({0.0f, 0.0f, 40.0f});
    scene.pool().OnBulletHit({0.5f, 0.5f});
    // The tolerance allows for rounding when the angle is turned into a rotation and back.
    EXPECT_NEAR(scene.holder().GetChild(0)->transform().eulerAngles().z, 40.0f, 1e-3f);
}

TEST(ExplosionPoolChannels, ListensToBothBulletChannelsOnlyWhileEnabled) {
    ExplosionPoolScene scene(0);
    EXPECT_EQ(game::BulletBehaviour::OnBirdWasHit.count(), 1u);
    EXPECT_EQ(game::BulletBehaviour::OnBulletHit.count(), 1u);
    scene.holder().SetActive(false);
    EXPECT_EQ(game::BulletBehaviour::OnBirdWasHit.count(), 0u);
    EXPECT_EQ(game::BulletBehaviour::OnBulletHit.count(), 0u);
    // Switching back on has to subscribe again exactly once, so each count returns to 1 and not to
    // 2.
    scene.holder().SetActive(true);
    EXPECT_EQ(game::BulletBehaviour::OnBirdWasHit.count(), 1u);
    EXPECT_EQ(game::BulletBehaviour::OnBulletHit.count(), 1u);
}

}  // namespace
