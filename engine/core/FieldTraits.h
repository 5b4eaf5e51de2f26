/*
 * Converts component fields between JSON and C++ values, one specialisation per field type, chosen
 * at compile time. Reading checks the JSON shape first and throws FieldError with the offending
 * text, so apart from lists a failed read leaves the field as it was. Plain values share
 * PlainCopy, while references go through the clone map and lists hand each element to the traits
 * of its own type. Writing is meant for display and does not always give back what Read accepts:
 * an object reference prints a flag and a list prints its length.
 */
#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Quaternion.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// How a field type is read from a file, shown to the harness and copied by
// Instantiate. Specialise it next to a new value type.
//   Read(json, value, context)  throws FieldError
//   Write(value) -> json        what `get` prints
//   Copy(src, dst, map)         remaps references into the cloned tree
//   Target(value) -> GameObject* the object a reference points at, if any
template <class T, class Enable = void> struct FieldTraits;

namespace detail {

// The type is tested first so that a wrong value is reported as a FieldError with its text, not as
// the JSON library's own exception.
inline float ReadFloat(const nlohmann::json& j) {
    if (!j.is_number()) throw FieldError{"expected a number, got " + j.dump()};
    return j.get<float>();
}

// 1000, 0.5: a bound as a designer writes it.
inline std::string NumberText(double value) {
    // dump() writes a whole double with a trailing ".0", which is cut: 1000 gives "1000.0" and
    // then "1000", while "0.5" stays as it is.
    std::string text = nlohmann::json(value).dump();
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}

inline double ReadDouble(const nlohmann::json& j) {
    if (!j.is_number()) throw FieldError{"expected a number, got " + j.dump()};
    return j.get<double>();
}

inline nlohmann::json Array(std::initializer_list<float> values) {
    nlohmann::json out = nlohmann::json::array();
    for (float v : values) out.push_back(v);
    return out;
}

// Both bounds are inclusive. Callers index the result up to minCount without a test, and must look
// at its size before using an optional element.
inline std::vector<float> ReadFloats(const nlohmann::json& j, std::size_t minCount, std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        throw FieldError{"expected an array of " + std::to_string(minCount) +
                         (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " + j.dump()};
    }
    std::vector<float> out;
    for (const auto& v : j) out.push_back(ReadFloat(v));
    return out;
}

// Base for types that hold no reference: the clone map is ignored and there is no target object to
// report.
template <class T> struct PlainCopy {
    static void Copy(const T& src, T& dst, const CloneMap&) { dst = src; }
    static GameObject* Target(const T&) { return nullptr; }
};

}  // namespace detail

template <> struct FieldTraits<bool> : detail::PlainCopy<bool> {
    static void Read(const nlohmann::json& j, bool& v, ReadContext&) {
        if (!j.is_boolean()) throw FieldError{"expected true or false, got " + j.dump()};
        v = j.get<bool>();
    }
    static nlohmann::json Write(bool v) { return v; }
};

template <> struct FieldTraits<int> : detail::PlainCopy<int> {
    static void Read(const nlohmann::json& j, int& v, ReadContext&) {
        // A float with no fraction counts as an integer, so 3.0 is read as 3 and 3.5 is refused.
        if (!j.is_number_integer() && !(j.is_number_float() && std::floor(j.get<double>()) == j.get<double>())) {
            throw FieldError{"expected an integer, got " + j.dump()};
        }
        // The range is checked on a double, which holds every 32-bit int exactly. It must come
        // before the cast, because casting a double that does not fit an int is undefined
        // behaviour.
        const double d = j.get<double>();
        if (d < INT_MIN || d > INT_MAX) throw FieldError{"integer out of range: " + j.dump()};
        v = static_cast<int>(d);
    }
    static nlohmann::json Write(int v) { return v; }
};

template <> struct FieldTraits<float> : detail::PlainCopy<float> {
    static void Read(const nlohmann::json& j, float& v, ReadContext&) { v = detail::ReadFloat(j); }
    static nlohmann::json Write(float v) { return v; }
};

template <> struct FieldTraits<double> : detail::PlainCopy<double> {
    static void Read(const nlohmann::json& j, double& v, ReadContext&) { v = detail::ReadDouble(j); }
    static nlohmann::json Write(double v) { return v; }
};

template <> struct FieldTraits<std::string> : detail::PlainCopy<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, ReadContext&) {
        if (!j.is_string()) throw FieldError{"expected a text, got " + j.dump()};
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <> struct FieldTraits<Vector2> : detail::PlainCopy<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, ReadContext&) {
        auto f = detail::ReadFloats(j, 2, 2);
        v = {f[0], f[1]};
    }
    static nlohmann::json Write(Vector2 v) { return detail::Array({v.x, v.y}); }
};

template <> struct FieldTraits<Vector3> : detail::PlainCopy<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, ReadContext&) {
        // Two numbers are enough for a flat position: [1, 2] becomes (1, 2, 0).
        auto f = detail::ReadFloats(j, 2, 3);
        v = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
    }
    static nlohmann::json Write(Vector3 v) { return detail::Array({v.x, v.y, v.z}); }
};

// Rotations are written as Euler angles in degrees.
template <> struct FieldTraits<Quaternion> : detail::PlainCopy<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& v, ReadContext&) {
        auto f = detail::ReadFloats(j, 3, 3);
        v = Quaternion::Euler(f[0], f[1], f[2]);
    }
    // The angles come back wrapped to 0 up to 360, so a rotation read as [0, 0, -90] prints a z of
    // about 270. The numbers may differ from the file's while the rotation is the same.
    static nlohmann::json Write(Quaternion v) {
        const Vector3 e = v.eulerAngles();
        return detail::Array({e.x, e.y, e.z});
    }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <> struct FieldTraits<Color> : detail::PlainCopy<Color> {
    static void Read(const nlohmann::json& j, Color& v, ReadContext&);
    static nlohmann::json Write(Color v) { return detail::Array({v.r, v.g, v.b, v.a}); }
};

// An object reference is a text in the file, or null for none. Resolving the text is left to the
// context.
template <> struct FieldTraits<ObjectRef<GameObject>> {
    static void Read(const nlohmann::json& j, ObjectRef<GameObject>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError{"expected an object reference, got " + j.dump()};
        v = ctx.ResolveObject(j.get<std::string>());
    }
    // An object prints its own active flag.
    static nlohmann::json Write(const ObjectRef<GameObject>& v) {
        // An empty or dead reference prints null, which keeps it apart from false for a live
        // object whose own flag is off. Parents are not looked at.
        return v ? nlohmann::json(v->activeSelf()) : nlohmann::json(nullptr);
    }
    // get() turns a handle to a destroyed object into null before the map sees it.
    static void Copy(const ObjectRef<GameObject>& src, ObjectRef<GameObject>& dst, const CloneMap& map) {
        dst = map.Map(src.get());
    }
    static GameObject* Target(const ObjectRef<GameObject>& v) { return v.get(); }
};

// A component reference is written as the path of its object; the component
// of the field's type on that object is taken.
template <class C> struct FieldTraits<ObjectRef<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Read(const nlohmann::json& j, ObjectRef<C>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError{"expected an object reference, got " + j.dump()};
        // GetComponent takes the first match on the object, so with two components of type C the
        // reference always means the earlier one.
        GameObject* target = ctx.ResolveObject(j.get<std::string>());
        C* component = target ? target->GetComponent<C>() : nullptr;
        // A null target ends here too, so a component reference is either null in the file or
        // bound to a real component.
        if (!component) throw FieldError{"object " + j.get<std::string>() + " has no component of the field's type"};
        v = component;
    }
    // A component prints what it shows (a label its text), else its object's flag.
    static nlohmann::json Write(const ObjectRef<C>& v) {
        if (!v) return nullptr;
        // Decided at compile time for each C: a type with a callable const HarnessValue() prints
        // that, and other types never need to declare it.
        if constexpr (requires(const C& c) { c.HarnessValue(); }) {
            return v->HarnessValue();
        } else {
            return v->gameObject().activeSelf();
        }
    }
    static void Copy(const ObjectRef<C>& src, ObjectRef<C>& dst, const CloneMap& map) {
        // The map is asked with the base pointer, since component pairs are stored as Component
        // pointers, and the answer is cast back to C. This relies on a copy having the same type
        // as its original.
        dst = src ? static_cast<C*>(map.Map(static_cast<Component*>(src.get()))) : nullptr;
    }
    static GameObject* Target(const ObjectRef<C>& v) { return v ? &v->gameObject() : nullptr; }
};

// A list prints its length.
template <class T> struct FieldTraits<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) throw FieldError{"expected a list, got " + j.dump()};
        // Old contents are dropped and the list gets its full size before any element is read. If
        // an element throws, the ones before it are already read and the rest hold default values.
        v.assign(j.size(), T{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::Read(j[i], v[i], ctx);
            } catch (FieldError& e) {
                // The index is put in front and the same exception goes on, so nested lists build
                // up a path: a bad first entry in the third inner list reads "[2]: [0]: expected
                // ...".
                e.message = "[" + std::to_string(i) + "]: " + e.message;
                throw;
            }
        }
    }
    static nlohmann::json Write(const std::vector<T>& v) { return v.size(); }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
        // The target is sized first so that each element's Copy has a place to write, and elements
        // that are references get remapped one by one.
        dst.assign(src.size(), T{});
        for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], map);
    }
    // A list may refer to many objects, so it names none as its target.
    static GameObject* Target(const std::vector<T>&) { return nullptr; }
};

}  // namespace engine
