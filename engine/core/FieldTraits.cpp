/*
 * Converts field values to and from JSON, and holds the helpers that let header templates manage
 * with the library's forward declarations. Each Read here checks its input before assigning, so a
 * value refused with FieldError leaves the field as it was. Write gives a printed view that need
 * not read back: an object reference is read from a path but printed as a flag.
 */
#include "engine/core/FieldTraits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace engine {

namespace {

using nlohmann::json;

float ReadFloat(const json& j) {
    // Integers count as numbers too, so a file may write 2 for 2.0.
    if (!j.is_number()) throw FieldError{"expected a number, got " + j.dump()};
    return j.get<float>();
}

std::vector<float> ReadFloats(const json& j, std::size_t minCount, std::size_t maxCount) {
    // Both limits are inclusive; equal limits demand an exact length, and the message then names
    // one number instead of a range.
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        throw FieldError{"expected an array of " + std::to_string(minCount) +
                         (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " + j.dump()};
    }
    std::vector<float> out;
    for (const auto& v : j) out.push_back(ReadFloat(v));
    return out;
}

void WriteFloats(std::initializer_list<float> values, json& out) {
    out = json::array();
    for (float v : values) out.push_back(v);
}

Color ParseHexColor(const std::string& text) {
    // The length is tested first, so text[0] exists when it is read, and the digit search starts
    // at 1 to skip the '#'.
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) throw FieldError{"expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\""};
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    // Each pair of hex digits is scaled from 0..255 to 0..1: "#ff8000" gives 1, 128/255 (about
    // 0.502) and 0, with alpha 1 because no fourth pair is given.
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

}  // namespace

namespace detail {

std::string Dump(const json& j) { return j.dump(); }

// The pointer refers to the text inside j, so it must not outlive j.
const std::string* TextOf(const json& j) { return j.get_ptr<const std::string*>(); }

std::optional<double> NumberOf(const json& j) {
    if (!j.is_number()) return std::nullopt;
    return j.get<double>();
}

bool IsObject(const json& j) { return j.is_object(); }

const json* Member(const json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Keys are checked in the object's own iteration order, and the result points at the key held by
// the object.
const std::string* UnknownKey(const json& object, std::initializer_list<std::string_view> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) return &it.key();
    }
    return nullptr;
}

// A null value is a valid empty reference and returns nullptr, while a wrong type throws, so
// callers can tell the two apart.
const std::string* ReadReferencePath(const json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldError{"expected an object reference, got " + j.dump()};
    return j.get_ptr<const std::string*>();
}

std::size_t ReadListSize(const json& j) {
    if (!j.is_array()) throw FieldError{"expected a list, got " + j.dump()};
    return j.size();
}

const json& ListItem(const json& list, std::size_t index) { return list[index]; }

void WriteNull(json& out) { out = nullptr; }

void WriteCount(std::size_t count, json& out) { out = count; }

json& WriteMember(json& out, std::string_view key) { return out[std::string(key)]; }

}  // namespace detail

void FieldTraits<bool>::Read(const json& j, bool& v, ReadContext&) {
    if (!j.is_boolean()) throw FieldError{"expected true or false, got " + j.dump()};
    v = j.get<bool>();
}

void FieldTraits<bool>::Write(bool v, json& out) { out = v; }

void FieldTraits<int>::Read(const json& j, int& v, ReadContext&) {
    // A float without a fraction passes as an integer: 3.0 is accepted and 3.5 is refused.
    if (!j.is_number_integer() && !(j.is_number_float() && std::floor(j.get<double>()) == j.get<double>())) {
        throw FieldError{"expected an integer, got " + j.dump()};
    }
    const double d = j.get<double>();
    // The range is checked while the value is still a double, because casting one that does not
    // fit an int is undefined behaviour.
    if (d < INT_MIN || d > INT_MAX) throw FieldError{"integer out of range: " + j.dump()};
    v = static_cast<int>(d);
}

void FieldTraits<int>::Write(int v, json& out) { out = v; }

void FieldTraits<float>::Read(const json& j, float& v, ReadContext&) { v = ReadFloat(j); }

void FieldTraits<float>::Write(float v, json& out) { out = v; }

void FieldTraits<double>::Read(const json& j, double& v, ReadContext&) {
    if (!j.is_number()) throw FieldError{"expected a number, got " + j.dump()};
    v = j.get<double>();
}

void FieldTraits<double>::Write(double v, json& out) { out = v; }

void FieldTraits<std::string>::Read(const json& j, std::string& v, ReadContext&) {
    if (!j.is_string()) throw FieldError{"expected a text, got " + j.dump()};
    v = j.get<std::string>();
}

void FieldTraits<std::string>::Write(const std::string& v, json& out) { out = v; }

void FieldTraits<Vector2>::Read(const json& j, Vector2& v, ReadContext&) {
    auto f = ReadFloats(j, 2, 2);
    v = {f[0], f[1]};
}

void FieldTraits<Vector2>::Write(Vector2 v, json& out) { WriteFloats({v.x, v.y}, out); }

void FieldTraits<Vector3>::Read(const json& j, Vector3& v, ReadContext&) {
    auto f = ReadFloats(j, 2, 3);
    // Two numbers are enough for a position in the plane; z is then 0.
    v = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
}

void FieldTraits<Vector3>::Write(Vector3 v, json& out) { WriteFloats({v.x, v.y, v.z}, out); }

void FieldTraits<Quaternion>::Read(const json& j, Quaternion& v, ReadContext&) {
    auto f = ReadFloats(j, 3, 3);
    v = Quaternion::Euler(f[0], f[1], f[2]);
}

void FieldTraits<Quaternion>::Write(Quaternion v, json& out) {
    // The angles are worked out again from the quaternion, so they may differ from those in the
    // file while meaning the same rotation.
    const Vector3 e = v.eulerAngles();
    WriteFloats({e.x, e.y, e.z}, out);
}

void FieldTraits<Color>::Read(const json& j, Color& v, ReadContext&) {
    // A text goes to the hex parser and anything else must be an array; in both forms a missing
    // alpha means 1.
    if (j.is_string()) {
        v = ParseHexColor(j.get<std::string>());
        return;
    }
    auto f = ReadFloats(j, 3, 4);
    v = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
}

void FieldTraits<Color>::Write(Color v, json& out) { WriteFloats({v.r, v.g, v.b, v.a}, out); }

void FieldTraits<ObjectRef<GameObject>>::Read(const json& j, ObjectRef<GameObject>& v, ReadContext& ctx) {
    const std::string* path = detail::ReadReferencePath(j);
    // Only a path that is present is resolved; a null value clears the reference.
    v = path ? ctx.ResolveObject(*path) : nullptr;
}

void FieldTraits<ObjectRef<GameObject>>::Write(const ObjectRef<GameObject>& v, json& out) {
    // Both branches are wrapped in json because a conditional expression needs one common type for
    // a bool and a null.
    out = v ? json(v->activeSelf()) : json(nullptr);
}

}  // namespace engine
