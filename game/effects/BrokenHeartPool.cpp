/*
 * Fills two pools of equal size on Start and releases one object from the matching pool for each
 * strike event. A strike that arrives before Start finds empty pools and shows nothing. When all
 * objects of a pool are out, the effect is skipped and the pool does not grow.
 */
#include "game/effects/BrokenHeartPool.h"

#include "game/common/Pooling.h"
#include "game/flight/PlayerController.h"
#include "game/hazards/BulletBird.h"

namespace game {

void BrokenHeartPool::Register(engine::TypeBuilder<BrokenHeartPool>& t) {
    // A poolSize of 0 is allowed and turns both effects off.
    t.field("brokenHeartParent", &BrokenHeartPool::brokenHeartParent)
        .field("poolSize", &BrokenHeartPool::poolSize)
        .inRange(0, kMaxPoolSize)
        .field("brokenHeartPrefab", &BrokenHeartPool::brokenHeartPrefab)
        .state("brokenHeartPool", &BrokenHeartPool::brokenHeartPool)
        .field("playerHitExplosionPrefab", &BrokenHeartPool::playerHitExplosionPrefab)
        .state("playerHitExplosionPool", &BrokenHeartPool::playerHitExplosionPool)
        .op("OnPlayerStruck", &BrokenHeartPool::OnPlayerStruck);
}

void BrokenHeartPool::OnEnable() {
    // Each subscription needs its twin in OnDisable with the same handler, or strikes would still
    // reach a disabled component.
    PlayerController::OnPlayerStruck.Subscribe<&BrokenHeartPool::OnPlayerStruck>(this);
    BulletBird::OnPlayerHitBulletBird.Subscribe<&BrokenHeartPool::OnPlayerHitBulletBird>(this);
}

void BrokenHeartPool::OnDisable() {
    PlayerController::OnPlayerStruck.Unsubscribe<&BrokenHeartPool::OnPlayerStruck>(this);
    BulletBird::OnPlayerHitBulletBird.Unsubscribe<&BrokenHeartPool::OnPlayerHitBulletBird>(this);
}

void BrokenHeartPool::Start() {
    InstantiateBrokenHearts();
    InstantiatePlayerHitExplosion();
}

void BrokenHeartPool::OnPlayerStruck() { FireBrokenHeart(); }

void BrokenHeartPool::OnPlayerHitBulletBird(engine::Vector2 position) { FirePlayerHitExplosion(position); }

void BrokenHeartPool::InstantiateBrokenHearts() {
    // The parent is also the parking place: Park sends a heart back to brokenHeartParent's
    // position.
    brokenHeartPool = ClonePooled(brokenHeartPrefab, brokenHeartParent.get(), poolSize);
}

void BrokenHeartPool::InstantiatePlayerHitExplosion() {
    playerHitExplosionPool = ClonePooled(playerHitExplosionPrefab, brokenHeartParent.get(), poolSize);
}

// Hearts start from this component's own position, which may differ from the parent's, where they
// park.
void BrokenHeartPool::FireBrokenHeart() { ReleaseFirstFree(brokenHeartPool, transform().position()); }

void BrokenHeartPool::FirePlayerHitExplosion(engine::Vector2 position) {
    ReleaseFirstFree(playerHitExplosionPool, position);
}

}  // namespace game
