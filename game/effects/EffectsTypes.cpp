#include "game/effects/EffectsTypes.h"

#include "engine/data/TypeRegistry.h"

namespace game {

void RegisterEffectsTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
