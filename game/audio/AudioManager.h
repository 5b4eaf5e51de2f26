#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "game/audio/Sound.h"

#include <string_view>
#include <vector>

namespace game {

// The registry of named sounds and the music switch; one for the whole run.
class AudioManager final : public engine::Component {
public:
    static inline engine::ObjectRef<AudioManager> audioInstance;

    std::vector<Sound> sounds;
    bool musicIsOn = true;
    engine::ObjectRef<engine::AudioSource> audioSource;

    // Takes a view so a cue named by a literal costs no allocation in play.
    void PlaySound(std::string_view name);

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeBuilder<AudioManager>& t);

private:
    // One channel per sound, on the registry's own object.
    void CreateChannels();
};

}  // namespace game
