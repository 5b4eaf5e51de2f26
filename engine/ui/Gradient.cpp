/*
 * Computes a colour at a point in 0..1 from two independent tracks of keys, one for colour and one
 * for alpha, and converts them to and from JSON. Read builds both lists and passes them to
 * SetKeys, which sorts them by time. Sample relies on that order; Evaluate runs it once for each
 * track and joins the results.
 */
#include "engine/ui/Gradient.h"

#include "engine/core/Mathf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace engine {

namespace {

using nlohmann::json;

// The sort is stable so that keys with equal times keep their listed order, which decides the
// direction of a hard step between them.
template <class Key> void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The blend of the two keys around t, for any key type with a time.
template <class Key, class Value, class Mix>
Value Sample(const std::vector<Key>& keys, float t, Value none, Value (*valueOf)(const Key&), Mix mix) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return valueOf(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& before = keys[i - 1];
        const Key& after = keys[i];
        // The first key at or after t ends the search, so t lies between it and the key before.
        // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4 = 0.25 of the way. Of two keys sharing
        // a time, the first applies at exactly that time and the second just after it; the span
        // test keeps a zero span out of the division.
        if (t > after.time) continue;
        const float span = after.time - before.time;
        const float f = span > 0.0f ? (t - before.time) / span : 1.0f;
        return mix(valueOf(before), valueOf(after), f);
    }
    // Past the last key its value holds, as the first key's value does before the first.
    return valueOf(keys.back());
}

Color ColorOf(const Gradient::ColorKey& key) { return key.color; }
float AlphaOf(const Gradient::AlphaKey& key) { return key.alpha; }

void RequireOnlyKeys(const json& j, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) throw FieldError{"expected an object, got " + j.dump()};
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }) == allowed.end()) {
            throw FieldError{"unknown key \"" + key + "\""};
        }
    }
}

// The returned reference points into j and lives no longer than it.
const json& Required(const json& j, const char* key) {
    if (!j.contains(key)) throw FieldError{std::string("missing \"") + key + "\""};
    return j[key];
}

float ReadTime(const json& key, ReadContext& ctx) {
    float time = 0.0f;
    FieldTraits<float>::Read(Required(key, "time"), time, ctx);
    if (time < 0.0f || time > 1.0f) throw FieldError{"time must lie in 0..1, got " + key["time"].dump()};
    return time;
}

// Reads a list of keys, prefixing errors with the key's place in the list.
template <class Key, class ReadKey> std::vector<Key> ReadKeys(const json& j, const char* listName, ReadKey readKey) {
    std::vector<Key> keys;
    // A missing list is allowed and counts as empty, leaving Evaluate to use that track's default.
    if (!j.contains(listName)) return keys;
    const json& list = j[listName];
    if (!list.is_array()) throw FieldError{std::string(listName) + ": expected a list, got " + list.dump()};
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            keys.push_back(readKey(list[i]));
        } catch (FieldError& e) {
            // The exception is caught by reference and rethrown as the same object, so the prefix
            // travels with it: a second colour key without a time reports colorKeys[1]: missing
            // "time".
            e.message = std::string(listName) + "[" + std::to_string(i) + "]: " + e.message;
            throw;
        }
    }
    return keys;
}

}  // namespace

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color out =
        Sample(colorKeys_, t, Color{}, &ColorOf, [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
    // Replaces whatever alpha the colour track produced; without alpha keys the result is opaque.
    out.a = Sample(alphaKeys_, t, 1.0f, &AlphaOf, [](float a, float b, float f) { return Mathf::Lerp(a, b, f); });
    return out;
}

void FieldTraits<Gradient>::Read(const json& j, Gradient& v, ReadContext& ctx) {
    RequireOnlyKeys(j, {"colorKeys", "alphaKeys"});
    auto colorKeys = ReadKeys<Gradient::ColorKey>(j, "colorKeys", [&](const json& key) {
        RequireOnlyKeys(key, {"color", "time"});
        Gradient::ColorKey out;
        FieldTraits<Color>::Read(Required(key, "color"), out.color, ctx);
        // An alpha given within the colour is dropped, because opacity comes from the alpha keys;
        // Write likewise stores three components.
        out.color.a = 1.0f;
        out.time = ReadTime(key, ctx);
        return out;
    });
    auto alphaKeys = ReadKeys<Gradient::AlphaKey>(j, "alphaKeys", [&](const json& key) {
        RequireOnlyKeys(key, {"alpha", "time"});
        Gradient::AlphaKey out;
        FieldTraits<float>::Read(Required(key, "alpha"), out.alpha, ctx);
        out.time = ReadTime(key, ctx);
        return out;
    });
    // Reached only when both lists were read without error, so a failed read leaves v unchanged.
    v.SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void FieldTraits<Gradient>::Write(const Gradient& v, json& out) {
    json colorKeys = json::array();
    // Keys come out in time order, which may differ from the order they were read in.
    for (const Gradient::ColorKey& key : v.colorKeys()) {
        colorKeys.push_back({{"color", json::array({key.color.r, key.color.g, key.color.b})}, {"time", key.time}});
    }
    json alphaKeys = json::array();
    for (const Gradient::AlphaKey& key : v.alphaKeys()) {
        alphaKeys.push_back({{"alpha", key.alpha}, {"time", key.time}});
    }
    out = {{"colorKeys", colorKeys}, {"alphaKeys", alphaKeys}};
}

}  // namespace engine
