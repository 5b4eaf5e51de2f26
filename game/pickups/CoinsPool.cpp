/*
 * Clones the pickups up front and then places them on timers. Awake fills the coin pool and makes
 * the one diamond and the one life, and Start sets up the repeating calls. Each timed call puts
 * those same clones back into the world rather than making new ones.
 */
#include "game/pickups/CoinsPool.h"

#include "engine/core/GameObject.h"
#include "game/common/Pooling.h"

namespace game {

void CoinsPool::Register(engine::TypeBuilder<CoinsPool>& t) {
    t.field("pooledGemsParent", &CoinsPool::pooledGemsParent)
        .field("poolSize", &CoinsPool::poolSize)
        .inRange(0, kMaxPoolSize)
        .field("gemPrefab", &CoinsPool::gemPrefab)
        .state("gemsPool", &CoinsPool::gemsPool)
        .field("DiamondPrefab", &CoinsPool::DiamondPrefab)
        .state("diamond", &CoinsPool::diamond)
        .field("lifePrefab", &CoinsPool::lifePrefab)
        .state("life", &CoinsPool::life)
        .op("GemSpawner", &CoinsPool::GemSpawner)
        .op("DiamondSpawner", &CoinsPool::DiamondSpawner)
        .op("LifeSpawner", &CoinsPool::LifeSpawner);
}

void CoinsPool::Awake() {
    InstantiateCoins();
    diamond = ClonePooled(DiamondPrefab, pooledGemsParent.get());
    life = ClonePooled(lifePrefab, pooledGemsParent.get());
}

// The strings are the names registered with op in Register; change both together.
void CoinsPool::Start() {
    // Two calls of the same name, five seconds apart, make a row every five seconds.
    InvokeRepeating("GemSpawner", 5.0f, 10.0f);
    InvokeRepeating("GemSpawner", 10.0f, 10.0f);
    InvokeRepeating("DiamondSpawner", 12.0f, 12.0f);
    InvokeRepeating("LifeSpawner", 23.0f, 23.0f);
}

void CoinsPool::InstantiateCoins() { gemsPool = ClonePoolInPlace(gemPrefab, pooledGemsParent.get(), poolSize); }

void CoinsPool::GemSpawner() {
    // Coins stand one unit apart: from x = 3 the row runs to x = 12.
    const engine::Vector3 start = transform().position();
    for (int k = 0; k < kCoinsPerRow; ++k) {
        // Only the first coin keeps the spawner's depth.
        const engine::Vector3 at = k == 0 ? start : engine::Vector3{start.x + static_cast<float>(k), start.y, 0.0f};
        ReleaseFirstFree(gemsPool, at, engine::Quaternion::identity());
    }
}

void CoinsPool::DiamondSpawner() { PlaceIfWaiting(diamond); }

void CoinsPool::LifeSpawner() { PlaceIfWaiting(life); }

void CoinsPool::PlaceIfWaiting(const Ref& pickup) const {
    // A pickup still in play is left alone and its turn is skipped, not queued; the next chance is
    // the next timed call.
    if (!pickup || pickup->activeInHierarchy()) return;
    pickup->transform().setPosition(transform().position());
    // Switched on only after the move, so it does not become active at its old place.
    pickup->SetActive(true);
}

}  // namespace game
