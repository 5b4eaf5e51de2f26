#include "game/pickups/PickupsTypes.h"

#include "engine/data/TypeRegistry.h"

namespace game {

void RegisterPickupsTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
