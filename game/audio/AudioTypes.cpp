/*
 * Enters AudioManager in the given registry under its class name, for RegisterGameTypes.
 */
#include "game/audio/AudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/audio/AudioManager.h"

namespace game {

void RegisterAudioTypes(engine::TypeRegistry& registry) { registry.Add<AudioManager>("AudioManager"); }

}  // namespace game
