/*
 * Adds the three hazard components to the type registry, each under a string equal to its class
 * name.
 */
#include "game/hazards/HazardsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/hazards/BulletBird.h"
#include "game/hazards/BulletBirdPool.h"
#include "game/hazards/SpikePool.h"

namespace game {

void RegisterHazardsTypes(engine::TypeRegistry& registry) {
    registry.Add<BulletBird>("BulletBird");
    registry.Add<BulletBirdPool>("BulletBirdPool");
    registry.Add<SpikePool>("SpikePool");
}

}  // namespace game
