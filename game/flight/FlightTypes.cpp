#include "game/flight/FlightTypes.h"

#include "engine/data/TypeRegistry.h"

namespace game {

void RegisterFlightTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
