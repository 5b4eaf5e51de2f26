#pragma once

#include <SDL.h>

#include <memory>

namespace platform {

// Owns an SDL texture in a unique_ptr.
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

}  // namespace platform
