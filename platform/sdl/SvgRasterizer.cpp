/*
 * Draws SVG text into surfaces with SDL_image and works out which parts of each are opaque.
 * RasterizeAll splits the jobs among threads through one atomic counter. Each job is written by a
 * single thread, so the results need no lock.
 */
#include "platform/sdl/SvgRasterizer.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace platform {

namespace {

constexpr unsigned kMostWorkers = 8;

bool CoversAll(const std::vector<PictureRegion>& regions, const SDL_Surface& picture) {
    return regions.size() == 1 && regions.front().opaque && regions.front().texels.w == picture.w &&
           regions.front().texels.h == picture.h;
}

}  // namespace

void SvgRasterizer::Rasterize(Job& job) {
    // The stream reads the text in place, so job.svg must stay alive until loading is done.
    SDL_RWops* source = SDL_RWFromConstMem(job.svg.data(), static_cast<int>(job.svg.size()));
    if (!source) return;
    job.picture.reset(IMG_LoadSizedSVG_RW(source, std::max(1, job.width), std::max(1, job.height)));
    SDL_RWclose(source);
    if (!job.picture) return;
    job.regions = PictureRegions::Compute(*job.picture);
    job.opaque = CoversAll(job.regions, *job.picture);
}

void SvgRasterizer::RasterizeAll(std::span<Job> jobs) {
    // hardware_concurrency may return 0, hence the floor of 1. Three jobs on eight cores give
    // three workers.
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
    // Counts from 1 because the calling thread is a worker too. The jthreads join when the vector
    // is destroyed, before the counter they share goes away.
    for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
}

}  // namespace platform
