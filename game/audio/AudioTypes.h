/*
 * Lets RegisterGameTypes add the audio component without including AudioManager.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterAudioTypes(engine::TypeRegistry& registry);

}  // namespace game
