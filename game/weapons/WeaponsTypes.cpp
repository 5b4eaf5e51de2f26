#include "game/weapons/WeaponsTypes.h"

#include "engine/data/TypeRegistry.h"

namespace game {

void RegisterWeaponsTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
