/*
 * Reads the saved bird number on Awake, builds that bird's two pools on Start, and releases
 * effects from them as bullet events arrive. Start and both handlers choose by the same activeBird
 * test, so the handlers draw from the pools that were filled as long as the number does not change
 * in between. A number other than 0 or 1 builds nothing and shows nothing.
 */
#include "game/effects/ExplosionPool.h"

#include "engine/services/PlayerPrefs.h"
#include "game/common/BirdNumbers.h"
#include "game/common/Pooling.h"
#include "game/menu/PreferenceKeys.h"
#include "game/weapons/BulletBehaviour.h"

namespace game {

void ExplosionPool::Register(engine::TypeBuilder<ExplosionPool>& t) {
    // activeBird is static and outlives any single pool, so the reset hook puts it back to 0, the
    // red bird's number.
    t.field("longExplosionPrefab", &ExplosionPool::longExplosionPrefab)
        .field("sharpExplosionPrefab", &ExplosionPool::sharpExplosionPrefab)
        .field("featherParticlesB", &ExplosionPool::featherParticlesB)
        .field("featherParticlesA", &ExplosionPool::featherParticlesA)
        .classField("activeBird", &ExplosionPool::activeBird)
        .field("poolSize", &ExplosionPool::poolSize)
        .inRange(0, kMaxPoolSize)
        .state("longExplosionObjectsPool", &ExplosionPool::longExplosionObjectsPool)
        .state("sharpExplosionObjectsPool", &ExplosionPool::sharpExplosionObjectsPool)
        .state("feathersPoolA", &ExplosionPool::feathersPoolA)
        .state("feathersPoolB", &ExplosionPool::feathersPoolB)
        .onReset([] { ExplosionPool::activeBird = 0; });
}

// Must happen before Start, which picks the pools by this value. All ExplosionPool instances share
// it, so the latest Awake decides for every one of them.
void ExplosionPool::Awake() { activeBird = engine::PlayerPrefs::GetInt(pref_key::kActiveBird); }

void ExplosionPool::OnEnable() {
    BulletBehaviour::OnBirdWasHit.Subscribe<&ExplosionPool::OnBirdWasHit>(this);
    BulletBehaviour::OnBulletHit.Subscribe<&ExplosionPool::OnBulletHit>(this);
}

void ExplosionPool::OnDisable() {
    BulletBehaviour::OnBirdWasHit.Unsubscribe<&ExplosionPool::OnBirdWasHit>(this);
    BulletBehaviour::OnBulletHit.Unsubscribe<&ExplosionPool::OnBulletHit>(this);
}

void ExplosionPool::Start() {
    // With a saved 1 and a poolSize of 5, this makes 5 sharp explosions and 5 B feathers, while
    // the long and A pools stay empty.
    if (activeBird == kPurpleBird) {
        InstantiateSharpExplosion();
        InstantiateFeathersB();
    } else if (activeBird == kRedBird) {
        InstantiateLongExplosion();
        InstantiateFeathersA();
    }
}

void ExplosionPool::OnBirdWasHit(engine::Vector2 position) {
    if (activeBird == kPurpleBird) {
        ExplodeFeatherB(position);
    } else if (activeBird == kRedBird) {
        ExplodeFeatherA(position);
    }
}

void ExplosionPool::OnBulletHit(engine::Vector2 position) {
    if (activeBird == kPurpleBird) {
        ExplodeFire2(position);
    } else if (activeBird == kRedBird) {
        ExplodeFire(position);
    }
}

void ExplosionPool::InstantiateLongExplosion() {
    // As in the other three pools, the clones are children of this object, so they park at its
    // position, and switching it off makes them all count as free.
    longExplosionObjectsPool = ClonePooled(longExplosionPrefab, &gameObject(), poolSize);
}

void ExplosionPool::InstantiateSharpExplosion() {
    sharpExplosionObjectsPool = ClonePooled(sharpExplosionPrefab, &gameObject(), poolSize);
}

void ExplosionPool::InstantiateFeathersA() { feathersPoolA = ClonePooled(featherParticlesA, &gameObject(), poolSize); }

void ExplosionPool::InstantiateFeathersB() { feathersPoolB = ClonePooled(featherParticlesB, &gameObject(), poolSize); }

// Does not test activeBird itself: called directly while the purple bird is in play, it finds an
// empty pool and does nothing.
void ExplosionPool::ExplodeFire(engine::Vector2 position) { ReleaseFirstFree(longExplosionObjectsPool, position); }

void ExplosionPool::ExplodeFire2(engine::Vector2 position) { ReleaseFirstFree(sharpExplosionObjectsPool, position); }

void ExplosionPool::ExplodeFeatherA(engine::Vector2 position) { ReleaseFirstFree(feathersPoolA, position); }

void ExplosionPool::ExplodeFeatherB(engine::Vector2 position) { ReleaseFirstFree(feathersPoolB, position); }

}  // namespace game
