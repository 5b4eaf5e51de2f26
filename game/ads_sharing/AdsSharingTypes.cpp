#include "game/ads_sharing/AdsSharingTypes.h"

#include "engine/data/TypeRegistry.h"

namespace game {

void RegisterAdsSharingTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
