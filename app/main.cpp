#include "app/EntryPoint.h"
#include "app/HeadlessRun.h"
#include "app/WindowedRun.h"
#include "platform/common/WavRecorder.h"
#include "platform/sdl/HeadlessScreenshot.h"
#include "platform/sdl/SdlPlatform.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <iostream>
#include <memory>
#include <stdexcept>

// The desktop build: the game on SDL, in a window or headless.
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so DISPLAY="" alone does not promise a
    // display.
    return value && *value;
}

bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

// The window's pictures are rasterized on worker threads, and each thread
// would keep an allocator arena of its own holding what it freed; one arena
// for all lets the next scene's pictures reuse the last one's memory. A
// picture is large and the rasterized copy short-lived: mapped on its own,
// each goes back to the system when freed, where glibc would otherwise
// raise its threshold after the first and keep the rest in the heap.
void ShareOneHeap() {
#ifdef __GLIBC__
    constexpr int kOwnMappingBytes = 256 * 1024;
    if (!IsSet("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 1);
    if (!IsSet("MALLOC_MMAP_THRESHOLD_")) mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

int RunWindowed(const app::Options& options) {
    if (!HasDisplay()) {
        std::cerr << "skyquill: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "The game plays in a window; to run it without one, use --headless (see --help).\n";
        return app::kExitBadInput;
    }
    ShareOneHeap();
    std::unique_ptr<platform::SdlPlatform> desktop;
    try {
        desktop = std::make_unique<platform::SdlPlatform>();
    } catch (const std::runtime_error& e) {
        std::cerr << "skyquill: " << e.what() << "\n";
        return app::kExitBadInput;
    }
    return app::RunWindowed(*desktop, options, std::cerr);
}

int RunHeadless(const app::Options& options) {
    platform::HeadlessScreenshot pictures;
    platform::WavRecorder sound;
    return app::RunHeadless(options, pictures, std::cout, std::cerr, &sound);
}

}  // namespace

int main(int argc, char** argv) {
    return app::RunCommandLine(argc, argv, [](app::Options& options) {
        return options.headless ? RunHeadless(options) : RunWindowed(options);
    });
}
