#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/data/TypeBuilder.h"
#include "game/audio/Sound.h"

#include <string>
#include <vector>

namespace game {

// The registry of named sounds and the music switch; one for the whole run.
class AudioManager : public engine::Component {
public:
    static inline engine::ObjectRef<AudioManager> audioInstance;

    std::vector<Sound> sounds;
    bool musicIsOn = true;
    engine::ObjectRef<engine::AudioSource> audioSource;

    void PlaySound(const std::string& name);

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeBuilder<AudioManager>& t);
};

}  // namespace game
