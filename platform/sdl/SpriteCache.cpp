#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <iostream>
#include <memory>
#include <stdexcept>

namespace platform {

namespace {

constexpr int kPlaceholderSize = 16;
constexpr SDL_Color kPlaceholderFill{190, 190, 190, 255};
constexpr SDL_Color kPlaceholderFrame{90, 90, 90, 255};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr NewSurface(int size) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    return surface;
}

uint32_t Map(const SDL_Surface& surface, SDL_Color color) {
    return SDL_MapRGBA(surface.format, color.r, color.g, color.b, color.a);
}

// Null when the renderer refuses it (too large, out of memory).
TexturePtr ToTexture(SDL_Renderer* renderer, SDL_Surface& surface, SDL_ScaleMode scaleMode) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, &surface));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), scaleMode);
    return texture;
}

TexturePtr Required(TexturePtr texture) {
    if (!texture) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    return texture;
}

TexturePtr MakePlaceholder(SDL_Renderer* renderer) {
    SurfacePtr surface = NewSurface(kPlaceholderSize);
    SDL_FillRect(surface.get(), nullptr, Map(*surface, kPlaceholderFrame));
    const SDL_Rect inside{1, 1, kPlaceholderSize - 2, kPlaceholderSize - 2};
    SDL_FillRect(surface.get(), &inside, Map(*surface, kPlaceholderFill));
    return Required(ToTexture(renderer, *surface, SDL_ScaleModeNearest));
}

TexturePtr MakeWhite(SDL_Renderer* renderer) {
    SurfacePtr surface = NewSurface(1);
    SDL_FillRect(surface.get(), nullptr, Map(*surface, SDL_Color{255, 255, 255, 255}));
    return Required(ToTexture(renderer, *surface, SDL_ScaleModeNearest));
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer),
      folder_(std::move(folder)),
      placeholder_(MakePlaceholder(renderer)),
      white_(MakeWhite(renderer)) {}

SDL_Texture* SpriteCache::Find(std::string_view name) {
    auto found = textures_.find(name);
    if (found == textures_.end()) {
        std::string key(name);
        TexturePtr texture = Load(key);
        found = textures_.emplace(std::move(key), std::move(texture)).first;
    }
    return found->second.get();
}

TexturePtr SpriteCache::Load(const std::string& name) const {
    const std::filesystem::path file = folder_ / (name + ".svg");
    const SurfacePtr surface(IMG_Load(file.c_str()));
    TexturePtr texture = surface ? ToTexture(renderer_, *surface, SDL_ScaleModeLinear) : nullptr;
    if (!texture) {
        std::cerr << "sprite '" << name << "' has no picture (" << file.string() << ": " << SDL_GetError()
                  << "); drawing a placeholder\n";
    }
    return texture;
}

}  // namespace platform
