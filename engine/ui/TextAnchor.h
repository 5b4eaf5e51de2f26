#pragma once

#include "engine/core/FieldTraits.h"

#include <string_view>

namespace engine {

// Which point of a text block sits at its position (world text) or how a
// label lines up inside its rect (UI text).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

std::string_view TextAnchorName(TextAnchor anchor);
// 0 = left (or lower), 0.5 = centre, 1 = right (or upper).
float HorizontalFraction(TextAnchor anchor);
float VerticalFraction(TextAnchor anchor);

// Files write the name: "MiddleCenter".
template <> struct FieldTraits<TextAnchor> : detail::PlainCopy<TextAnchor> {
    static void Read(const nlohmann::json& j, TextAnchor& v, ReadContext&);
    static void Write(TextAnchor v, nlohmann::json& out);
};

}  // namespace engine
