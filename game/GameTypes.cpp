/*
 * Gathers the registration of the game's component types into one call, which hands the same
 * registry to each feature folder's own function in turn. A new feature folder needs its header
 * included and its call added here, or its types stay out of the registry.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads_sharing/AdsSharingTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/common/CommonTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/flight/FlightTypes.h"
#include "game/hazards/HazardsTypes.h"
#include "game/level/LevelTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/pickups/PickupsTypes.h"
#include "game/weapons/WeaponsTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterCommonTypes(registry);
    RegisterAudioTypes(registry);
    RegisterAdsSharingTypes(registry);
    RegisterMenuTypes(registry);
    RegisterLevelTypes(registry);
    RegisterFlightTypes(registry);
    RegisterWeaponsTypes(registry);
    RegisterHazardsTypes(registry);
    RegisterPickupsTypes(registry);
    RegisterEffectsTypes(registry);
}

}  // namespace game
