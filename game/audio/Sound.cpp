/*
 * Reads a named sound from JSON, writes it back and copies it between objects. The channel is left
 * out of both JSON directions.
 */
#include "game/audio/Sound.h"

#include "engine/audio/AudioClipField.h"

namespace engine {

namespace {

template <class V> void ReadMember(const nlohmann::json& j, const char* key, V& value, ReadContext& ctx) {
    const nlohmann::json* found = detail::Member(j, key);
    // A missing key is no error: the member keeps the value it had, such as volume 1 in a fresh
    // Sound.
    if (!found) return;
    try {
        FieldTraits<V>::Read(*found, value, ctx);
    } catch (FieldError& e) {
        // Changing the caught reference and rethrowing keeps the same error object, now naming its
        // field, as in "volume: ...".
        e.message = std::string(key) + ": " + e.message;
        throw;
    }
}

template <class V> void WriteMember(const V& value, const char* key, nlohmann::json& out) {
    FieldTraits<V>::Write(value, detail::WriteMember(out, key));
}

}  // namespace

void FieldTraits<game::Sound>::Read(const nlohmann::json& j, game::Sound& v, ReadContext& ctx) {
    if (!detail::IsObject(j)) {
        throw FieldError{"expected a sound {\"name\": ..., \"clip\": ...}, got " + detail::Dump(j)};
    }
    // Checked before any member is read, so a misspelt key such as "volum" is reported instead of
    // silently leaving the default, and v is still untouched.
    if (const std::string* key = detail::UnknownKey(j, {"name", "clip", "volume", "loop", "playOnAwake"})) {
        throw FieldError{"unknown sound field " + *key};
    }
    ReadMember(j, "name", v.name, ctx);
    ReadMember(j, "clip", v.clip, ctx);
    ReadMember(j, "volume", v.volume, ctx);
    ReadMember(j, "loop", v.loop, ctx);
    ReadMember(j, "playOnAwake", v.playOnAwake, ctx);
}

void FieldTraits<game::Sound>::Write(const game::Sound& v, nlohmann::json& out) {
    WriteMember(v.name, "name", out);
    WriteMember(v.clip, "clip", out);
    WriteMember(v.volume, "volume", out);
    WriteMember(v.loop, "loop", out);
    WriteMember(v.playOnAwake, "playOnAwake", out);
}

// The channel belongs to the registry that made it, so a copy starts without one.
void FieldTraits<game::Sound>::Copy(const game::Sound& src, game::Sound& dst, const CloneMap&) {
    dst = src;
    dst.aSource = nullptr;
}

}  // namespace engine
