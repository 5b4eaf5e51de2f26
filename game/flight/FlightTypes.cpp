/*
 * Adds the flight components, from the player bird to the pillars and backgrounds, to the type
 * registry, each under a string that equals its class name. InputController and PositionPlayer
 * have no behaviour of their own but stay listed for scenes that carry them.
 */
#include "game/flight/FlightTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/flight/InputController.h"
#include "game/flight/PillarBehaviour.h"
#include "game/flight/PillarPool.h"
#include "game/flight/PlayerController.h"
#include "game/flight/PositionPlayer.h"
#include "game/flight/RepeatBackground.h"
#include "game/flight/RepeatingBackground.h"
#include "game/flight/ScrollingObject.h"

namespace game {

void RegisterFlightTypes(engine::TypeRegistry& registry) {
    registry.Add<PlayerController>("PlayerController");
    registry.Add<InputController>("InputController");
    registry.Add<PositionPlayer>("PositionPlayer");
    registry.Add<PillarPool>("PillarPool");
    registry.Add<PillarBehaviour>("PillarBehaviour");
    registry.Add<ScrollingObject>("ScrollingObject");
    registry.Add<RepeatBackground>("RepeatBackground");
    registry.Add<RepeatingBackground>("RepeatingBackground");
}

}  // namespace game
