/*
 * Adds the spawner, the point-to-point mover and the three flying pickups to the registry it is
 * handed, each under a string equal to its class name, which the compiler does not keep in step.
 */
#include "game/pickups/PickupsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/pickups/CoinTranslation.h"
#include "game/pickups/CoinsPool.h"
#include "game/pickups/DiamondTranslation.h"
#include "game/pickups/GemSpawner.h"
#include "game/pickups/LifeTranslation.h"

namespace game {

void RegisterPickupsTypes(engine::TypeRegistry& registry) {
    registry.Add<CoinsPool>("CoinsPool");
    registry.Add<GemSpawner>("GemSpawner");
    registry.Add<CoinTranslation>("CoinTranslation");
    registry.Add<DiamondTranslation>("DiamondTranslation");
    registry.Add<LifeTranslation>("LifeTranslation");
}

}  // namespace game
