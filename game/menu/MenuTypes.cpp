#include "game/menu/MenuTypes.h"

#include "engine/data/TypeRegistry.h"

namespace game {

void RegisterMenuTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
