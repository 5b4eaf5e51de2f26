/*
 * Renders SVG text to SDL surfaces, finds their opaque and see-through regions, and shrinks a
 * picture whose rows are each one colour to a single column. RasterizeAll shares the jobs among
 * threads through one atomic counter, and each job is written only by the thread that drew its
 * index.
 */
#include "platform/sdl/SvgRasterizer.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace platform {

namespace {

constexpr unsigned kMostWorkers = 8;

bool CoversAll(const std::vector<PictureRegion>& regions, const SDL_Surface& picture) {
    return regions.size() == 1 && regions.front().opaque && regions.front().texels.w == picture.w &&
           regions.front().texels.h == picture.h;
}

// Rows may differ from one another. Texels are read as 32 bits, so the caller checks for 4 bytes a
// pixel first; pitch is in bytes, hence the offset before the cast.
bool RowsUniform(const SDL_Surface& picture) {
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) +
                                                            static_cast<std::ptrdiff_t>(y) * picture.pitch);
        if (!std::all_of(row + 1, row + picture.w, [first = row[0]](uint32_t texel) { return texel == first; })) {
            return false;
        }
    }
    return true;
}

// Null when SDL cannot make the surface: the whole picture is kept then.
SurfacePtr FirstColumn(SDL_Surface& picture) {
    SurfacePtr column(SDL_CreateRGBSurfaceWithFormat(0, 1, picture.h, 32, picture.format->format));
    if (!column) return nullptr;
    // With blending off the blit copies alpha as it is, instead of mixing the texels into the
    // blank column.
    SDL_SetSurfaceBlendMode(&picture, SDL_BLENDMODE_NONE);
    SDL_Rect first{0, 0, 1, picture.h};
    SDL_BlitSurface(&picture, &first, column.get(), nullptr);
    return column;
}

}  // namespace

void SvgRasterizer::Rasterize(Job& job) {
    SDL_RWops* source = SDL_RWFromConstMem(job.svg.data(), static_cast<int>(job.svg.size()));
    if (!source) return;
    job.picture.reset(IMG_LoadSizedSVG_RW(source, std::max(1, job.width), std::max(1, job.height)));
    SDL_RWclose(source);
    if (!job.picture) return;
    // Size, regions and opacity are taken before the column replaces the picture, since they
    // describe the full width.
    job.pictureWidth = job.picture->w;
    job.pictureHeight = job.picture->h;
    job.regions = PictureRegions::Compute(*job.picture);
    job.opaque = CoversAll(job.regions, *job.picture);
    if (job.picture->w > 1 && job.picture->format->BytesPerPixel == 4 && RowsUniform(*job.picture)) {
        if (SurfacePtr column = FirstColumn(*job.picture)) {
            job.picture = std::move(column);
            job.uniformRows = true;
        }
    }
}

void SvgRasterizer::RasterizeAll(std::span<Job> jobs) {
    // hardware_concurrency may return 0, hence the lower bound of 1. With 3 jobs on 4 cores there
    // are 3 workers: two threads and the caller.
    const unsigned workers =
        std::min({static_cast<unsigned>(jobs.size()), std::max(1u, std::thread::hardware_concurrency()), kMostWorkers});
    if (workers <= 1) {
        for (Job& job : jobs) Rasterize(job);
        return;
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&jobs, &next] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) Rasterize(jobs[i]);
    };
    // Declared after next and work, so the threads are joined before the counter they refer to
    // goes away, and all jobs are done on return.
    std::vector<std::jthread> threads;
    threads.reserve(workers - 1);
    for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
}

}  // namespace platform
