#pragma once

#include "engine/core/Color.h"
#include "engine/input/Letterbox.h"
#include "engine/render/DrawItem.h"
#include "platform/sdl/CoverGrid.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SpriteQuad.h"
#include "platform/sdl/TextCache.h"

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <span>

namespace engine {
class DrawList;
}

namespace platform {

// Draws the engine's draw list on an SDL renderer: the 16:9 viewport
// centred in the renderer's output, world items through the camera, then the
// UI in reference pixels on top. Items marked for the whole window (scenery,
// full-screen dims) also fill the margins beyond the view; the rest are cut
// at the view's edges. Sprites come from
// <spritesFolder>/<name>.svg, rasterized at the size they are drawn at;
// texts are drawn with the sans font that fontconfig finds. Each frame
// draws only what lands in the view, opaque pictures (and the opaque parts
// of others) without blending, nothing under a picture that covers the
// whole view, and that picture only where opaque ones do not hide it.
class DrawListRenderer {
public:
    // What the window shows where nothing is drawn.
    static constexpr engine::Color kBackground{0.16f, 0.24f, 0.35f, 1.0f};

    // How pictures reach the renderer: batched as geometry (GPU renderers),
    // or copied one by one (SDL's software renderer, whose copies of upright
    // pictures at their own size are its fastest path).
    enum class Path { Geometry, Copies };
    static Path PathFor(SDL_Renderer* renderer);

    DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& spritesFolder);
    DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& spritesFolder, Path path);

    // Draws the list, then the extra UI items (the desktop overlays) over it.
    void Draw(const engine::DrawList& list, std::span<const engine::DrawItem> overlayItems = {});
    // The same for items in draw order, world items first.
    void Draw(std::span<const engine::DrawItem> items, std::span<const engine::DrawItem> overlayItems = {});

    // The viewport of the last frame, in output pixels.
    const engine::Letterbox& letterbox() const { return letterbox_; }
    // Pictures drawn in the last frame, and the renderer calls they took.
    int picturesDrawn() const { return picturesDrawn_; }
    int pictureCalls() const { return pictureCalls_; }

private:
    // A picture's box in the window and how it is rasterized.
    struct Placement {
        SpriteQuad quad;
        SpriteCache::Request request;
    };

    void BeginFrame();
    void WantPicture(const engine::DrawItem& item);
    void ClearFrame(std::span<const engine::DrawItem> items, std::span<const engine::DrawItem> overlayItems);
    bool CoversArea(const engine::DrawItem& item);
    void ClipTo(const engine::DrawItem& item);
    void EndFrame();
    void DrawItem(const engine::DrawItem& item);
    void DrawPicture(const engine::DrawItem& item, const Placement& placement);
    void HideUnder(const engine::DrawItem& item);
    void HideWithin(const SDL_FRect& rect, const SDL_Rect& area);
    void DrawShownPart(const engine::DrawItem& item, const Placement& placement);
    bool DrawsInRegions(const SpriteCache::Image& image, const SpriteQuad& quad) const;
    void DrawRegions(const SpriteCache::Image& image, const SpriteQuad& quad, const engine::Color& color);
    void Emit(const SpriteCache::Image& image, const SpriteQuad& quad, SDL_BlendMode blend, const engine::Color& color);
    SpriteQuad AsSent(const SpriteCache::Image& image, const SpriteQuad& quad) const;
    SpriteQuad WithinTheView(const SpriteQuad& quad) const;
    void DrawWorldText(const engine::DrawItem& item);
    void DrawUiText(const engine::DrawItem& item);
    void CopyText(SDL_Texture* texture, const SpriteQuad& quad, const engine::Color& color);
    std::optional<Placement> Place(const engine::DrawItem& item) const;
    std::optional<Placement> PlaceSprite(const engine::DrawItem& item) const;
    std::optional<Placement> PlaceUiImage(const engine::DrawItem& item) const;
    SDL_Rect WindowRect() const;
    SDL_Rect ViewRect() const;
    // Where the item may draw: the whole window or the view.
    SDL_Rect AreaOf(const engine::DrawItem& item) const;
    bool InView(const SDL_FRect& bounds) const;
    static bool InArea(const SDL_FRect& bounds, const SDL_Rect& area);
    const SpriteCache::Image& Picture(std::string_view sprite, SpriteCache::Request request);

    SDL_Renderer* renderer_;
    Path path_;
    SpriteCache sprites_;
    TextCache texts_;
    GeometryBatch batch_;
    CoverGrid cover_;
    // The opaque picture under the whole view this frame, if any.
    const engine::DrawItem* bottom_ = nullptr;
    engine::Letterbox letterbox_;
    // The area the item being drawn is cut to.
    SDL_Rect area_{};
    int picturesDrawn_ = 0;
    int pictureCalls_ = 0;
};

}  // namespace platform
