/*
 * Reads a colour from either a hex text or an array of three or four numbers, with alpha 1 when
 * none is given.
 */
#include "engine/core/FieldTraits.h"

#include <cstdlib>

namespace engine {

namespace {

Color ParseHexColor(const std::string& text) {
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) throw FieldError{"expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\""};
    // Takes the two hex digits at a position: "#ff8000" gives ff = 255 -> 1, 80 = 128 -> about
    // 0.502 and 00 -> 0.
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

}  // namespace

void FieldTraits<Color>::Read(const nlohmann::json& j, Color& v, ReadContext&) {
    if (j.is_string()) {
        v = ParseHexColor(j.get<std::string>());
        return;
    }
    auto f = detail::ReadFloats(j, 3, 4);
    v = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
}

}  // namespace engine
