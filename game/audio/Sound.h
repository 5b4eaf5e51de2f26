#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/ObjectRef.h"

#include <string>

namespace game {

// One named sound of the registry, as the designers set it in the scene.
struct Sound {
    std::string name;
    const engine::AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    // The channel made for this sound at registration; not scene data.
    engine::ObjectRef<engine::AudioSource> aSource;
};

}  // namespace game

namespace engine {

// {"name": "ButtonClick", "clip": "ButtonClick", "volume": 1, "loop": false, "playOnAwake": false}
template <> struct FieldTraits<game::Sound> {
    static void Read(const nlohmann::json& j, game::Sound& v, ReadContext& ctx);
    static void Write(const game::Sound& v, nlohmann::json& out);
    static void Copy(const game::Sound& src, game::Sound& dst, const CloneMap& map);
    static GameObject* Target(const game::Sound&) { return nullptr; }
};

}  // namespace engine
