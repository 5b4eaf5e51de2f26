#pragma once

#include <SDL.h>

#include <filesystem>
#include <string_view>

namespace platform {

// Which SDL renderer draws the window: one on the GPU, synced to the
// display, where there is a GPU. Where GL itself would rasterize on the CPU
// (Mesa's llvmpipe in a VM, on a virtual X server or a remote desktop), SDL's
// own software renderer draws the game's upright pictures for a fraction of
// the time, so it is taken instead. A renderer the user names in
// SDL_RENDER_DRIVER is used as asked.
class RendererChoice {
public:
    // Null, with SDL's error, when the window cannot get any renderer. The
    // renderer hints (RendererHints) are set before SDL's video starts.
    static SDL_Renderer* Make(SDL_Window* window);

    // Whether a GL_RENDERER string names a rasterizer that runs on the CPU.
    static bool IsSoftwareGl(std::string_view glRenderer);
    // Whether a folder laid out like /dev has a GPU device node a GL driver could use.
    static bool HasGpuDevice(const std::filesystem::path& devices);

private:
    static SDL_Renderer* MakeAccelerated(SDL_Window* window);
    static bool DrawsOnTheCpu(SDL_Renderer* renderer);
};

}  // namespace platform
