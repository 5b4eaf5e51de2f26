#pragma once

#include "platform/sdl/PictureRegions.h"
#include "platform/sdl/SurfacePtr.h"

#include <span>
#include <string_view>
#include <vector>

namespace platform {

// Turns SVG text into pictures of a given pixel size, several at once on
// worker threads (a scene's first frame asks for all its sprites together).
class SvgRasterizer {
public:
    struct Job {
        std::string_view svg;
        int width = 0;
        int height = 0;
        // Filled in: null when the text is not a picture SDL_image reads.
        SurfacePtr picture;
        // The picture's size. When every row is one colour (a plain vertical
        // fade), `picture` keeps only its first column, to be stretched.
        int pictureWidth = 0;
        int pictureHeight = 0;
        bool uniformRows = false;
        // Its opaque and see-through parts; every pixel covered makes it opaque.
        std::vector<PictureRegion> regions;
        bool opaque = false;
    };

    // The picture keeps the drawing's shape: it fits in width x height.
    static void Rasterize(Job& job);
    static void RasterizeAll(std::span<Job> jobs);
};

}  // namespace platform
