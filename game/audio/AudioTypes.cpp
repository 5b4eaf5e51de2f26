#include "game/audio/AudioTypes.h"

#include "engine/data/TypeRegistry.h"

namespace game {

void RegisterAudioTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
