#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A cheap look at a sprite's SVG text before the rasterizer's much dearer
// parse: a picture with too many elements or numbers (points of its paths),
// or without a sensible pixel size, is refused, so an outside file cannot
// keep a frame busy for seconds. Only SVG written the way the game's art is
// written passes: sound markup of the elements it draws, each attribute one
// its element takes and its value of that attribute's kind. The rasterizer
// leaks or crashes on odd files; those never reach it.
class SvgPrecheck {
public:
    // Far above the game's sprites: the largest is 10 KB, with 84 elements
    // and some 1,300 numbers, 256x256 pixels.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxElements = 4000;
    static constexpr std::size_t kMaxNumbers = 100'000;
    static constexpr double kMaxSide = 16384.0;

    // What makes the text unusable as a sprite; "" when it may be rasterized.
    static std::string Problem(std::string_view svg);
};

}  // namespace platform
