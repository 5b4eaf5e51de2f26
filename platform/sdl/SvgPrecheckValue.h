#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The kinds of attribute value a sprite is written with, each read by its
// own grammar, strictly: the SVG reader leaks on odd values (",0", "64%32"),
// so only the forms the game's art uses pass.
class SvgPrecheckValue {
public:
    enum class Kind {
        Number,     // 12, -0.5, .25
        Length,     // a number, bare or in px or %
        Colour,     // #rgb or #rrggbb
        Paint,      // a colour, none, or url(#name)
        Name,       // an id: a letter or _, then letters, digits, _ or -
        PathData,   // moves, lines, curves, arcs and closes
        Points,     // pairs of numbers
        ViewBox,    // four numbers
        Transform,  // matrix, translate, scale, rotate, skewX, skewY
        LineCap,    // butt, round or square
        LineJoin,   // miter, round or bevel
        Namespace,  // the SVG namespace
    };

    // Ids are short: the reader keeps them in small buffers.
    static constexpr std::size_t kMaxNameLength = 32;

    static bool Fits(Kind kind, std::string_view value);
    // The gradient `paint` refers to ("" when it names none).
    static std::string_view GradientOf(std::string_view paint);
};

}  // namespace platform
