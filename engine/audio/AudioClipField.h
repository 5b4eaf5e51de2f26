#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTraits.h"

namespace engine {

// A clip field is written as the sound's name, "clip": "Click", looked up in
// the engine's clip library; null leaves it empty.
template <> struct FieldTraits<const AudioClip*> : detail::PlainCopy<const AudioClip*> {
    static void Read(const nlohmann::json& j, const AudioClip*& v, ReadContext& ctx);
    static void Write(const AudioClip* v, nlohmann::json& out);
};

}  // namespace engine
