#pragma once

#include "platform/sdl/TextureDeleter.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// The pictures sprites are drawn with, one texture per sprite name, loaded
// from <folder>/<name>.svg on first use and kept. A sprite without a
// readable file is reported once on stderr and drawn as the placeholder.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path folder);

    // Null when the sprite has no readable picture.
    SDL_Texture* Find(std::string_view name);
    // A neutral grey box with a darker frame, for sprites without a picture.
    SDL_Texture* placeholder() const { return placeholder_.get(); }
    // One white pixel, for plain tinted boxes.
    SDL_Texture* white() const { return white_.get(); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    TexturePtr Load(const std::string& name) const;

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    TexturePtr placeholder_;
    TexturePtr white_;
    std::unordered_map<std::string, TexturePtr, NameHash, std::equal_to<>> textures_;
};

}  // namespace platform
