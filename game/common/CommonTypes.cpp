/*
 * Ties the KeyHintText component to the name the registry knows it by.
 */
#include "game/common/CommonTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/KeyHintText.h"

namespace game {

void RegisterCommonTypes(engine::TypeRegistry& registry) { registry.Add<KeyHintText>("KeyHintText"); }

}  // namespace game
