#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Quaternion.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// How a field type is read from a file, shown to the harness and copied by
// Instantiate. Specialise it next to a new value type.
//   Read(json, value, context)  throws FieldError
//   Write(value, json& out)      what `get` prints
//   Copy(src, dst, map)         remaps references into the cloned tree
//   Target(value) -> GameObject* the object a reference points at, if any
// Only the .cpp files that read or build values parse the JSON library; a
// trait written here in a header goes through the helpers below.
template <class T, class Enable = void> struct FieldTraits;

namespace detail {

// The value as an error message quotes it.
std::string Dump(const nlohmann::json& j);
// Null when the value is not a text.
const std::string* TextOf(const nlohmann::json& j);
// Empty when the value is not a number.
std::optional<double> NumberOf(const nlohmann::json& j);
bool IsObject(const nlohmann::json& j);
// The member of an object named key, or null.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view key);
// The first key of an object that is not among known, or null.
const std::string* UnknownKey(const nlohmann::json& object, std::initializer_list<std::string_view> known);
// Null for a null value, else the text of an object reference; throws for anything else.
const std::string* ReadReferencePath(const nlohmann::json& j);
// The length of a list; throws for anything else.
std::size_t ReadListSize(const nlohmann::json& j);
const nlohmann::json& ListItem(const nlohmann::json& list, std::size_t index);

void WriteNull(nlohmann::json& out);
void WriteCount(std::size_t count, nlohmann::json& out);
// The member of out named key, to write into; a null out becomes an object.
nlohmann::json& WriteMember(nlohmann::json& out, std::string_view key);

// Base for types that hold no reference: the clone map is ignored and there is no target object to
// report.
template <class T> struct PlainCopy {
    static void Copy(const T& src, T& dst, const CloneMap&) { dst = src; }
    static GameObject* Target(const T&) { return nullptr; }
};

}  // namespace detail

template <> struct FieldTraits<bool> : detail::PlainCopy<bool> {
    static void Read(const nlohmann::json& j, bool& v, ReadContext&);
    static void Write(bool v, nlohmann::json& out);
};

template <> struct FieldTraits<int> : detail::PlainCopy<int> {
    static void Read(const nlohmann::json& j, int& v, ReadContext&);
    static void Write(int v, nlohmann::json& out);
};

template <> struct FieldTraits<float> : detail::PlainCopy<float> {
    static void Read(const nlohmann::json& j, float& v, ReadContext&);
    static void Write(float v, nlohmann::json& out);
};

template <> struct FieldTraits<double> : detail::PlainCopy<double> {
    static void Read(const nlohmann::json& j, double& v, ReadContext&);
    static void Write(double v, nlohmann::json& out);
};

template <> struct FieldTraits<std::string> : detail::PlainCopy<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, ReadContext&);
    static void Write(const std::string& v, nlohmann::json& out);
};

template <> struct FieldTraits<Vector2> : detail::PlainCopy<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, ReadContext&);
    static void Write(Vector2 v, nlohmann::json& out);
};

template <> struct FieldTraits<Vector3> : detail::PlainCopy<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, ReadContext&);
    static void Write(Vector3 v, nlohmann::json& out);
};

// Rotations are written as Euler angles in degrees.
template <> struct FieldTraits<Quaternion> : detail::PlainCopy<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& v, ReadContext&);
    static void Write(Quaternion v, nlohmann::json& out);
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <> struct FieldTraits<Color> : detail::PlainCopy<Color> {
    static void Read(const nlohmann::json& j, Color& v, ReadContext&);
    static void Write(Color v, nlohmann::json& out);
};

template <> struct FieldTraits<ObjectRef<GameObject>> {
    static void Read(const nlohmann::json& j, ObjectRef<GameObject>& v, ReadContext& ctx);
    // An object prints its own active flag.
    static void Write(const ObjectRef<GameObject>& v, nlohmann::json& out);
    static void Copy(const ObjectRef<GameObject>& src, ObjectRef<GameObject>& dst, const CloneMap& map) {
        dst = map.Map(src.get());
    }
    static GameObject* Target(const ObjectRef<GameObject>& v) { return v.get(); }
};

// A component reference is written as the path of its object; the component
// of the field's type on that object is taken.
template <class C> struct FieldTraits<ObjectRef<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Read(const nlohmann::json& j, ObjectRef<C>& v, ReadContext& ctx) {
        const std::string* path = detail::ReadReferencePath(j);
        if (!path) {
            v = nullptr;
            return;
        }
        GameObject* target = ctx.ResolveObject(*path);
        C* component = target ? target->GetComponent<C>() : nullptr;
        if (!component) throw FieldError{"object " + *path + " has no component of the field's type"};
        v = component;
    }
    // A component prints what it shows (a label its text), else its object's flag.
    static void Write(const ObjectRef<C>& v, nlohmann::json& out) {
        if (!v) {
            detail::WriteNull(out);
        } else if constexpr (requires(const C& c) { c.HarnessValue(); }) {
            FieldTraits<std::string>::Write(v->HarnessValue(), out);
        } else {
            FieldTraits<bool>::Write(v->gameObject().activeSelf(), out);
        }
    }
    static void Copy(const ObjectRef<C>& src, ObjectRef<C>& dst, const CloneMap& map) {
        dst = src ? static_cast<C*>(map.Map(static_cast<Component*>(src.get()))) : nullptr;
    }
    static GameObject* Target(const ObjectRef<C>& v) { return v ? &v->gameObject() : nullptr; }
};

// A list prints its length.
template <class T> struct FieldTraits<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, ReadContext& ctx) {
        v.assign(detail::ReadListSize(j), T{});
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldTraits<T>::Read(detail::ListItem(j, i), v[i], ctx);
            } catch (FieldError& e) {
                e.message = "[" + std::to_string(i) + "]: " + e.message;
                throw;
            }
        }
    }
    static void Write(const std::vector<T>& v, nlohmann::json& out) { detail::WriteCount(v.size(), out); }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
        dst.assign(src.size(), T{});
        for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], map);
    }
    static GameObject* Target(const std::vector<T>&) { return nullptr; }
};

}  // namespace engine
