/*
 * Copies the renderer's output into a temporary surface and writes that as a PNG; a step that
 * fails ends in Fail, which throws with the file's name and SDL's error text.
 */
#include "platform/sdl/ScreenCapture.h"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what + ": " + SDL_GetError());
}

}  // namespace

void ScreenCapture::SavePng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    // This is the size in pixels, which can differ from the window's size on a high-density
    // screen.
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) Fail(file, "no picture to save");
    // Fail throws, so a unique_ptr holds the surface to free it on that way out too.
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) Fail(file, "cannot make the picture");
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) != 0) {
        Fail(file, "cannot read the screen");
    }
    if (IMG_SavePNG(picture.get(), file.c_str()) != 0) Fail(file, "cannot write the PNG");
}

}  // namespace platform
