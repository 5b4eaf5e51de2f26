#include "platform/sdl/SvgRasterizer.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace platform {

namespace {

constexpr unsigned kMostWorkers = 8;

bool IsOpaque(SDL_Surface& picture) {
    if (SDL_LockSurface(&picture) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < picture.h && opaque; ++y) {
        const auto* row = static_cast<const uint32_t*>(picture.pixels) + y * (picture.pitch / 4);
        for (int x = 0; x < picture.w && opaque; ++x) {
            uint8_t r = 0;
            uint8_t g = 0;
            uint8_t b = 0;
            uint8_t a = 0;
            SDL_GetRGBA(row[x], picture.format, &r, &g, &b, &a);
            opaque = a == SDL_ALPHA_OPAQUE;
        }
    }
    SDL_UnlockSurface(&picture);
    return opaque;
}

}  // namespace

void SvgRasterizer::Rasterize(Job& job) {
    SDL_RWops* source = SDL_RWFromConstMem(job.svg.data(), static_cast<int>(job.svg.size()));
    if (!source) return;
    job.picture.reset(IMG_LoadSizedSVG_RW(source, std::max(1, job.width), std::max(1, job.height)));
    SDL_RWclose(source);
    // Only 32-bit pictures are read for opacity; anything else simply blends.
    job.opaque = job.picture && job.picture->format->BytesPerPixel == 4 && IsOpaque(*job.picture);
}

void SvgRasterizer::RasterizeAll(std::span<Job> jobs) {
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
    std::vector<std::jthread> threads;
    threads.reserve(workers - 1);
    for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
}

}  // namespace platform
