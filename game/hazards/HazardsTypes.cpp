#include "game/hazards/HazardsTypes.h"

#include "engine/data/TypeRegistry.h"

namespace game {

void RegisterHazardsTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
