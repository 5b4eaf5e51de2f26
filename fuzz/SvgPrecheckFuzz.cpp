// A sprite's SVG: the pre-check refuses it or passes it within its bounds,
// and what it passes the rasterizer turns into a picture or nothing, never a
// crash (a small picture, so inputs run quickly).

#include "platform/sdl/SvgPrecheck.h"
#include "platform/sdl/SvgRasterizer.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // SDL keeps an error buffer for each thread from its first error on and
    // never frees it: made here, once, it is not taken for a leak of an input.
    static const bool errorBufferMade = (SDL_ClearError(), true);
    (void)errorBufferMade;
    const std::string_view svg(reinterpret_cast<const char*>(data), size);
    if (!platform::SvgPrecheck::Problem(svg).empty()) return 0;
    platform::SvgRasterizer::Job job;
    job.svg = svg;
    job.width = 48;
    job.height = 48;
    platform::SvgRasterizer::Rasterize(job);
    return 0;
}
