/*
 * Converts clip fields between JSON and pointers into the audio system's clip library, using the
 * clip's name as the written form.
 */
#include "engine/audio/AudioClipField.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace engine {

void FieldTraits<const AudioClip*>::Read(const nlohmann::json& j, const AudioClip*& v, ReadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    // Throwing here or on an unknown name leaves v as it was, since it is assigned only after a
    // successful lookup.
    if (!j.is_string()) throw FieldError{"expected a sound name, got " + j.dump()};
    const std::string name = j.get<std::string>();
    const AudioClip* clip = ctx.world().subsystems().Get<AudioSystem>().clips().Find(name);
    if (!clip) throw FieldError{"no sound named " + name};
    v = clip;
}

void FieldTraits<const AudioClip*>::Write(const AudioClip* v, nlohmann::json& out) {
    out = v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
}

}  // namespace engine
