#include "game/level/LevelTypes.h"

#include "engine/data/TypeRegistry.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
