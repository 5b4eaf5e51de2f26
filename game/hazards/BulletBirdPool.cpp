/*
 * Awake builds the pool and settles the interval, and Start passes that interval to a repeating
 * timer, so the rate must be final by the end of Awake. Each tick asks for one free bird at the
 * pool's own position.
 */
#include "game/hazards/BulletBirdPool.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/common/Pooling.h"

namespace game {
namespace {

constexpr float kFirstRelease = 3.0f;

}  // namespace

void BulletBirdPool::Register(engine::TypeBuilder<BulletBirdPool>& t) {
    t.field("BulletBirdParent", &BulletBirdPool::BulletBirdParent)
        .field("poolSize", &BulletBirdPool::poolSize)
        .inRange(0, kMaxPoolSize)
        .field("bulletBirdPrefab", &BulletBirdPool::bulletBirdPrefab)
        .state("bulletBirdRate", &BulletBirdPool::bulletBirdRate)
        .state("enemysPool", &BulletBirdPool::enemysPool)
        .op("BulletBirdSpawner", &BulletBirdPool::BulletBirdSpawner);
}

void BulletBirdPool::Awake() {
    // Drawn in every scene, so a seeded run draws the same numbers after it.
    bulletBirdRate = engine::Random::RangeF(2.0f, 3.0f);
    InstantiateBulletBird();
    switch (engine::SceneManager::ActiveSceneIndex()) {
        // Scenes 1 to 3 replace the draw; elsewhere the random 2 to 3 seconds stand.
        case 1: bulletBirdRate = 2.0f; break;
        case 2: bulletBirdRate = 1.75f; break;
        case 3: bulletBirdRate = 1.5f; break;
        default: break;
    }
}

void BulletBirdPool::Start() { InvokeRepeating("BulletBirdSpawner", kFirstRelease, bulletBirdRate); }

void BulletBirdPool::InstantiateBulletBird() {
    enemysPool = ClonePooled(bulletBirdPrefab, BulletBirdParent.get(), poolSize);
}

void BulletBirdPool::BulletBirdSpawner() {
    ReleaseFirstFree(enemysPool, transform().position(), engine::Quaternion::identity());
}

}  // namespace game
