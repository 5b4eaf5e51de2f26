/*
 * Enters the advertising and sharing components in the given registry, each under the string that
 * equals its class name.
 */
#include "game/ads_sharing/AdsSharingTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads_sharing/AdsController.h"
#include "game/ads_sharing/FacebookController.h"

namespace game {

void RegisterAdsSharingTypes(engine::TypeRegistry& registry) {
    registry.Add<AdsController>("AdsController");
    registry.Add<FacebookController>("FacebookController");
}

}  // namespace game
