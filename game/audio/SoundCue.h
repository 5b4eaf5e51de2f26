#pragma once

#include "game/audio/AudioManager.h"

#include <string_view>

namespace game {

// Plays a cue of the long-lived sound registry, when there is one.
inline void PlayCue(std::string_view cue) {
    if (AudioManager* registry = AudioManager::audioInstance.get()) registry->PlaySound(cue);
}

// The click that every control of the menu and the level pages gives.
inline void PlayClick() { PlayCue("ButtonClick"); }

}  // namespace game
