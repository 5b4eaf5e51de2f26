#pragma once

#include "engine/core/FieldTraits.h"

namespace engine {

// How a body moves: by forces and gravity, only by its velocity, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Written in files as "dynamic", "kinematic" or "static".
template <> struct FieldTraits<RigidbodyType2D> : detail::PlainCopy<RigidbodyType2D> {
    static void Read(const nlohmann::json& j, RigidbodyType2D& v, ReadContext&);
    static void Write(RigidbodyType2D v, nlohmann::json& out);
};

}  // namespace engine
