#pragma once

#include "engine/core/Color.h"
#include "engine/input/Letterbox.h"
#include "engine/render/DrawItem.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

#include <SDL.h>

#include <filesystem>
#include <span>

namespace engine {
class DrawList;
}

namespace platform {

// Draws the engine's draw list on an SDL renderer: the 16:9 viewport
// letterboxed into the renderer's output (bars black), world items through
// the camera, then the UI in reference pixels on top. Sprites come from
// <spritesFolder>/<name>.svg; texts are drawn with the sans font that
// fontconfig finds.
class DrawListRenderer {
public:
    // What the viewport shows where nothing is drawn.
    static constexpr engine::Color kBackground{0.16f, 0.24f, 0.35f, 1.0f};

    DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& spritesFolder);

    // Draws the list, then the extra UI items (the desktop overlays) over it.
    void Draw(const engine::DrawList& list, std::span<const engine::DrawItem> overlayItems = {});
    // The same for items in draw order, world items first.
    void Draw(std::span<const engine::DrawItem> items, std::span<const engine::DrawItem> overlayItems = {});

    // The viewport of the last frame, in output pixels.
    const engine::Letterbox& letterbox() const { return letterbox_; }

private:
    void BeginFrame();
    void EndFrame();
    void DrawItem(const engine::DrawItem& item);
    void DrawSprite(const engine::DrawItem& item);
    void DrawWorldText(const engine::DrawItem& item);
    void DrawUiImage(const engine::DrawItem& item);
    void DrawUiText(const engine::DrawItem& item);
    SDL_Texture* SpriteTexture(std::string_view sprite);

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    engine::Letterbox letterbox_;
};

}  // namespace platform
