#pragma once

#include "engine/core/FieldTraits.h"

#include <string>

namespace engine {

// How a body moves: by forces and gravity, only by its velocity, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Written in files as "dynamic", "kinematic" or "static".
template <> struct FieldTraits<RigidbodyType2D> : detail::PlainCopy<RigidbodyType2D> {
    static void Read(const nlohmann::json& j, RigidbodyType2D& v, ReadContext&) {
        const std::string text = j.is_string() ? j.get<std::string>() : std::string{};
        if (text == "dynamic") {
            v = RigidbodyType2D::Dynamic;
        } else if (text == "kinematic") {
            v = RigidbodyType2D::Kinematic;
        } else if (text == "static") {
            v = RigidbodyType2D::Static;
        } else {
            throw FieldError{"expected \"dynamic\", \"kinematic\" or \"static\", got " + j.dump()};
        }
    }
    static nlohmann::json Write(RigidbodyType2D v) {
        switch (v) {
            case RigidbodyType2D::Kinematic: return "kinematic";
            case RigidbodyType2D::Static: return "static";
            case RigidbodyType2D::Dynamic: break;
        }
        return "dynamic";
    }
};

}  // namespace engine
