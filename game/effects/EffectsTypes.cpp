/*
 * Adds the two effect pools and the behaviours of their pooled objects to the type registry, each
 * under a string that equals its class name.
 */
#include "game/effects/EffectsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/effects/BrokenHeartBehaviour.h"
#include "game/effects/BrokenHeartPool.h"
#include "game/effects/ExplosionBehaviour.h"
#include "game/effects/ExplosionPool.h"

namespace game {

void RegisterEffectsTypes(engine::TypeRegistry& registry) {
    registry.Add<ExplosionPool>("ExplosionPool");
    registry.Add<ExplosionBehaviour>("ExplosionBehaviour");
    registry.Add<BrokenHeartPool>("BrokenHeartPool");
    registry.Add<BrokenHeartBehaviour>("BrokenHeartBehaviour");
}

}  // namespace game
