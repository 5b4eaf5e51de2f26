/*
 * Converts a Sound to and from JSON and copies one for cloning. Read checks the shape and the keys
 * first, then fills the members that are present; Write puts out all five. The channel in aSource
 * is made at run time, so neither of them touches it.
 */
#include "game/audio/Sound.h"

#include "engine/audio/AudioClipField.h"

namespace engine {

namespace {

// An absent key leaves value as it was, so {"name": "Tap"} read into a new Sound keeps volume 1
// and loop false. A FieldError gets the key put in front of its message, to name the member that
// failed.
template <class V> void ReadMember(const nlohmann::json& j, const char* key, V& value, ReadContext& ctx) {
    const auto found = j.find(key);
    if (found == j.end()) return;
    try {
        FieldTraits<V>::Read(*found, value, ctx);
    } catch (FieldError& e) {
        e.message = std::string(key) + ": " + e.message;
        throw;
    }
}

}  // namespace

void FieldTraits<game::Sound>::Read(const nlohmann::json& j, game::Sound& v, ReadContext& ctx) {
    if (!j.is_object()) throw FieldError{"expected a sound {\"name\": ..., \"clip\": ...}, got " + j.dump()};
    // Runs before any member is read, so a misspelled key such as "vol" throws and leaves v
    // unchanged.
    for (const auto& [key, value] : j.items()) {
        if (key != "name" && key != "clip" && key != "volume" && key != "loop" && key != "playOnAwake") {
            throw FieldError{"unknown sound field " + key};
        }
    }
    ReadMember(j, "name", v.name, ctx);
    ReadMember(j, "clip", v.clip, ctx);
    ReadMember(j, "volume", v.volume, ctx);
    ReadMember(j, "loop", v.loop, ctx);
    ReadMember(j, "playOnAwake", v.playOnAwake, ctx);
}

nlohmann::json FieldTraits<game::Sound>::Write(const game::Sound& v) {
    return {{"name", v.name},
            {"clip", FieldTraits<const AudioClip*>::Write(v.clip)},
            {"volume", v.volume},
            {"loop", v.loop},
            {"playOnAwake", v.playOnAwake}};
}

// The channel belongs to the registry that made it, so a copy starts without one.
void FieldTraits<game::Sound>::Copy(const game::Sound& src, game::Sound& dst, const CloneMap&) {
    dst = src;
    dst.aSource = nullptr;
}

}  // namespace engine
