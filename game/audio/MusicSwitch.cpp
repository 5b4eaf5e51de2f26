/*
 * Keeps the two music icons in step with the registry's musicIsOn flag: one function flips the
 * flag, the other only copies it to the icons.
 */
#include "game/audio/MusicSwitch.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SoundCue.h"
#include "game/common/Shown.h"

namespace game {

void SwitchMusic(const engine::ObjectRef<engine::GameObject>& onIcon,
                 const engine::ObjectRef<engine::GameObject>& offIcon) {
    AudioManager* audio = AudioManager::audioInstance.get();
    if (!audio) return;
    // Worked out before the flag is overwritten: with music on this is false, so onIcon is hidden
    // and offIcon shown.
    const bool turningOn = !audio->musicIsOn;
    SetShown(turningOn ? offIcon : onIcon, false);
    SetShown(turningOn ? onIcon : offIcon, true);
    audio->musicIsOn = turningOn;
    if (turningOn) PlayClick();
}

void ShowMusicState(const engine::ObjectRef<engine::GameObject>& onIcon,
                    const engine::ObjectRef<engine::GameObject>& offIcon) {
    const AudioManager* audio = AudioManager::audioInstance.get();
    if (!audio) return;
    SetShown(onIcon, audio->musicIsOn);
    SetShown(offIcon, !audio->musicIsOn);
}

}  // namespace game
