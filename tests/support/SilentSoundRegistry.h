#pragma once

#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "game/audio/AudioManager.h"

#include <deque>
#include <initializer_list>
#include <string>

namespace testing_support {

// A sound registry whose cues are short silent clips (kept in `clips`), so a
// test can see which cues were requested without rendering any sound.
inline game::AudioManager& MakeSilentSoundRegistry(TestWorld& world, std::deque<engine::AudioClip>& clips,
                                                   std::initializer_list<const char*> cues,
                                                   const std::string& objectName = "Sounds") {
    engine::GameObject& object = world.Spawn(objectName);
    auto& registry = world.Add<game::AudioManager>(object);
    for (const char* cue : cues) {
        engine::AudioClip& clip = clips.emplace_back();
        clip.name = cue;
        clip.samples.assign(441, int16_t{0});
        game::Sound sound;
        sound.name = cue;
        sound.clip = &clip;
        registry.sounds.push_back(sound);
    }
    world.Wake(object);
    return registry;
}

}  // namespace testing_support
