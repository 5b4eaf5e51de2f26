/*
 * Creates the window's SDL renderer. A driver named in the hint is tried with no look at the
 * hardware; otherwise an accelerated renderer is made only if a GPU device node exists, and kept
 * only if its GL is not found to rasterize on the CPU. Paths that yield nothing end in SDL's
 * software renderer.
 */
#include "platform/sdl/RendererChoice.h"

#include <SDL_opengl.h>

#include <array>
#include <iostream>
#include <string>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

// An empty hint counts as no choice.
bool UserChoseDriver() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && *driver;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

SDL_Renderer* RendererChoice::Make(SDL_Window* window) {
    if (UserChoseDriver()) {
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (HasGpuDevice("/dev")) {
        if (SDL_Renderer* renderer = MakeAccelerated(window)) return renderer;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* RendererChoice::MakeAccelerated(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        std::cerr << "no accelerated renderer (" << SDL_GetError() << "); drawing with the software renderer\n";
        return nullptr;
    }
    if (!DrawsOnTheCpu(renderer)) return renderer;
    // A window takes one renderer at a time, so this one has to go before Make can create the
    // software one.
    SDL_DestroyRenderer(renderer);
    return nullptr;
}

// SDL's GL renderers leave their context current.
bool RendererChoice::DrawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The prefix covers opengl, opengles and opengles2. Other renderers, and a failed query,
    // answer false, so MakeAccelerated keeps them.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !StartsWith(info.name, "opengl")) return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name && IsSoftwareGl(reinterpret_cast<const char*>(name));
}

bool RendererChoice::IsSoftwareGl(std::string_view glRenderer) {
    constexpr std::array kCpuRasterizers{"llvmpipe", "softpipe", "Software Rasterizer", "SWR"};
    // A substring is enough, since a driver may add details around the name: "llvmpipe (LLVM, 256
    // bits)" matches llvmpipe.
    for (const std::string_view rasterizer : kCpuRasterizers) {
        if (glRenderer.find(rasterizer) != std::string_view::npos) return true;
    }
    return false;
}

// Mesa's and the vendors' GL drivers draw on the GPU through one of these;
// WSL's through /dev/dxg.
bool RendererChoice::HasGpuDevice(const fs::path& devices) {
    std::error_code error;
    for (const char* node : {"nvidiactl", "dxg"}) {
        if (fs::exists(devices / node, error)) return true;
    }
    // With the error code, a missing dri folder gives an empty loop instead of an exception. card0
    // and renderD128 count, by-path does not.
    for (const fs::directory_entry& entry : fs::directory_iterator(devices / "dri", error)) {
        const std::string name = entry.path().filename().string();
        if (StartsWith(name, "card") || StartsWith(name, "renderD")) return true;
    }
    return false;
}

}  // namespace platform
