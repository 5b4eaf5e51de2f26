#pragma once

#include "platform/sdl/SvgPrecheckValue.h"

#include <optional>
#include <string_view>

namespace platform {

// The elements a sprite is drawn with, where each may stand and the
// attributes each takes, as the game's art writes them: the SVG reader trips
// over others (a crash on an element it does not know beside a gradient,
// leaks on odd attributes), so anything else is refused.
class SvgPrecheckElements {
public:
    static bool Known(std::string_view element);
    // Whether `child` may stand inside `parent` ("" for the document: only <svg>).
    static bool MayHold(std::string_view parent, std::string_view child);
    // The kind of value `attribute` takes on `element`; none when it takes no such attribute.
    static std::optional<SvgPrecheckValue::Kind> KindOf(std::string_view element, std::string_view attribute);
};

}  // namespace platform
