#pragma once

#include "game/audio/AudioManager.h"

#include <string_view>

namespace game {

// Plays a cue of the long-lived sound registry, when there is one.
inline void PlayCue(std::string_view cue) {
    if (AudioManager* registry = AudioManager::audioInstance.get()) registry->PlaySound(cue);
}

}  // namespace game
