/*
 * Draws a frame's items and then its overlay items, in list order, through SDL. Pictures are first
 * requested and prepared at their pixel size; then the lowest drawn item is tested for covering
 * its area, opaque pictures above it are marked in the cover grid, and the items are drawn. Place
 * gives the request and target quad used in all of these steps, so they agree. On the geometry
 * path pictures gather in a batch, on the copies path each is sent at once. Text and clip changes
 * flush the batch to keep the order.
 */
#include "platform/sdl/DrawListRenderer.h"

#include "engine/input/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/TextAnchor.h"
#include "platform/sdl/FontLocator.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using engine::Vector2;

// Clamped before the cast, since 1.2 would give 306, which eight bits cannot hold.
uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const engine::Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// SDL keeps the colour and alpha on the texture, so a texture shared by several items is tinted
// again before each copy.
void Tint(SDL_Texture* texture, const engine::Color& color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

bool IsInvisible(const engine::Color& color) { return color.a <= 0.0f; }
// Only a solid tint lets an opaque picture be drawn unblended or hide what lies beneath.
bool IsSolid(const engine::Color& color) { return color.a >= 1.0f; }

SDL_RendererFlip Flip(bool flipX, bool flipY) {
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(flip);
}

TextCache::Align LineAlign(engine::TextAnchor anchor) {
    // Cut at the quarters rather than compared for equality: 0 is left, 0.5 centre and 1 right.
    const float fraction = engine::HorizontalFraction(anchor);
    if (fraction < 0.25f) return TextCache::Align::Left;
    if (fraction > 0.75f) return TextCache::Align::Right;
    return TextCache::Align::Center;
}

int PixelSize(float size) { return static_cast<int>(std::lround(size)); }
float Whole(float value) { return std::round(value); }

// A region of a picture as fractions of its size.
SDL_FRect Fraction(const SDL_Rect& texels, const SpriteCache::Image& image) {
    const auto width = static_cast<float>(image.width);
    const auto height = static_cast<float>(image.height);
    return {static_cast<float>(texels.x) / width, static_cast<float>(texels.y) / height,
            static_cast<float>(texels.w) / width, static_cast<float>(texels.h) / height};
}

// Scaled by the texture's own width, which can be less than the picture's, as with a single column
// for one colour a row. At least one texel is kept, so a sliver that rounds to zero still has
// something to copy.
SDL_Rect SourceTexels(const SpriteCache::Image& image, const SpriteQuad& quad) {
    const auto width = static_cast<float>(image.textureWidth());
    const auto height = static_cast<float>(image.height);
    return {static_cast<int>(std::lround(quad.source.x * width)), static_cast<int>(std::lround(quad.source.y * height)),
            std::max(1, static_cast<int>(std::lround(quad.source.w * width))),
            std::max(1, static_cast<int>(std::lround(quad.source.h * height)))};
}

// Drawn at another size than its texels.
bool Stretched(const SpriteCache::Image& image, const SpriteQuad& quad) {
    const SDL_Rect texels = SourceTexels(image, quad);
    return quad.target.w != static_cast<float>(texels.w) || quad.target.h != static_cast<float>(texels.h);
}

SDL_FRect ToFloat(const SDL_Rect& rect) {
    return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
            static_cast<float>(rect.h)};
}

bool IsPicture(const engine::DrawItem& item) {
    return item.kind == engine::DrawKind::Sprite || item.kind == engine::DrawKind::UiImage;
}

}  // namespace

DrawListRenderer::Path DrawListRenderer::PathFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, the geometry path is taken.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) return Path::Copies;
    return Path::Geometry;
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& spritesFolder)
    : DrawListRenderer(renderer, spritesFolder, PathFor(renderer)) {}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& spritesFolder, Path path)
    : renderer_(renderer),
      path_(path),
      sprites_(renderer, spritesFolder),
      texts_(renderer, FontLocator::FindGameFont(), FontLocator::FindSansFont()),
      batch_(renderer) {}

void DrawListRenderer::Draw(const engine::DrawList& list, std::span<const engine::DrawItem> overlayItems) {
    Draw(std::span<const engine::DrawItem>(list.items()), overlayItems);
}

void DrawListRenderer::Draw(std::span<const engine::DrawItem> items, std::span<const engine::DrawItem> overlayItems) {
    BeginFrame();
    // Every picture the frame needs first, so the missing ones are rasterized together.
    for (const engine::DrawItem& item : items) WantPicture(item);
    for (const engine::DrawItem& item : overlayItems) WantPicture(item);
    sprites_.Prepare();
    // Comes after Prepare, because the covering test looks at the picture itself, and before
    // HideUnder, because it sets bottom_ and resets the grid.
    ClearFrame(items, overlayItems);
    // Without a covering picture there is nothing to spare, so the grid is left alone.
    if (bottom_) {
        for (const engine::DrawItem& item : items) HideUnder(item);
        for (const engine::DrawItem& item : overlayItems) HideUnder(item);
    }
    const int callsBefore = batch_.calls();
    for (const engine::DrawItem& item : items) DrawItem(item);
    for (const engine::DrawItem& item : overlayItems) DrawItem(item);
    batch_.Flush();
    // Adds the batch's calls of this frame alone; on the copies path Emit has counted its own.
    pictureCalls_ += batch_.calls() - callsBefore;
    EndFrame();
}

void DrawListRenderer::BeginFrame() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    letterbox_ = engine::Letterbox::Fit(width, height);
    // The scale follows the window, so it is passed on before pictures are requested for this
    // frame.
    sprites_.SetPixelScale(letterbox_.scale);
    picturesDrawn_ = 0;
    pictureCalls_ = 0;
}

void DrawListRenderer::WantPicture(const engine::DrawItem& item) {
    // An item without a sprite name is drawn with the white picture, which needs no request.
    if (!IsPicture(item) || IsInvisible(item.color) || item.sprite.empty()) return;
    const std::optional<Placement> placement = Place(item);
    // Items outside their area have no placement, so their pictures are not requested.
    if (placement) sprites_.Want(item.sprite, placement->request);
}

// The window shows the background colour unless its first picture covers
// all it may draw on, the whole window.
void DrawListRenderer::ClearFrame(std::span<const engine::DrawItem> items,
                                  std::span<const engine::DrawItem> overlayItems) {
    const auto drawn = [](const engine::DrawItem& item) { return !IsInvisible(item.color); };
    const auto first = std::find_if(items.begin(), items.end(), drawn);
    const engine::DrawItem* bottom = first != items.end() ? &*first : nullptr;
    // The first overlay item may be invisible; CoversArea then refuses it, as its tint is not
    // solid.
    if (!bottom && !overlayItems.empty()) bottom = &overlayItems.front();
    const bool covered = bottom && CoversArea(*bottom);
    bottom_ = covered ? bottom : nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // area_ must name the clip now in force, because ClipTo compares against it to decide whether
    // to change the clip.
    area_ = WindowRect();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect coveredArea = covered ? AreaOf(*bottom) : SDL_Rect{};
    if (covered) cover_.Reset(coveredArea);
    // A picture covering only the view leaves the margins to clear: a 1920 by 1080 view in a 1920
    // by 1200 window leaves 120 rows.
    if (!SDL_RectEquals(&area_, &coveredArea)) {
        SDL_SetRenderDrawColor(renderer_, Channel(kBackground.r), Channel(kBackground.g), Channel(kBackground.b), 255);
        SDL_RenderClear(renderer_);
    }
}

bool DrawListRenderer::CoversArea(const engine::DrawItem& item) {
    if (!IsPicture(item) || !IsSolid(item.color) || item.sprite.empty()) return false;
    const std::optional<Placement> placement = Place(item);
    // Once turned, the target box no longer tells which pixels are covered.
    if (!placement || placement->quad.angle != 0.0) return false;
    const SDL_FRect& box = placement->quad.target;
    const SDL_Rect area = AreaOf(item);
    const bool covers = box.x <= static_cast<float>(area.x) && box.y <= static_cast<float>(area.y) &&
                        box.x + box.w >= static_cast<float>(area.x + area.w) &&
                        box.y + box.h >= static_cast<float>(area.y + area.h);
    // The picture is looked up only when its box reaches all four edges; a see-through one still
    // needs the background under it.
    return covers && Picture(item.sprite, placement->request).opaque;
}

// The clip changes only between runs of items cut alike; the batch before
// the change is drawn under the old clip.
void DrawListRenderer::ClipTo(const engine::DrawItem& item) {
    const SDL_Rect area = AreaOf(item);
    if (SDL_RectEquals(&area, &area_)) return;
    batch_.Flush();
    area_ = area;
    SDL_RenderSetClipRect(renderer_, &area_);
}

void DrawListRenderer::EndFrame() {
    // The clip is lifted so that later drawing on this renderer is not cut to the last item's
    // area. Draw has flushed the batch by now, so no waiting quad refers to a texture when the
    // caches end their frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
    sprites_.EndFrame();
}

void DrawListRenderer::DrawItem(const engine::DrawItem& item) {
    if (IsInvisible(item.color)) return;
    ClipTo(item);
    switch (item.kind) {
        case engine::DrawKind::Sprite:
        case engine::DrawKind::UiImage:
            if (const std::optional<Placement> placement = Place(item)) {
                // Compared by address, so an equal item elsewhere in the list is not taken for the
                // covering one. bottom_ points into the caller's items, which must stay put during
                // Draw.
                if (&item == bottom_) {
                    DrawShownPart(item, *placement);
                } else {
                    DrawPicture(item, *placement);
                }
            }
            break;
        case engine::DrawKind::WorldText: DrawWorldText(item); break;
        case engine::DrawKind::UiText: DrawUiText(item); break;
    }
}

// Gives nothing for an item with no size, no fill or no part inside its area. Whatever is not a
// sprite is placed as a UI image, so callers must rule out text first.
std::optional<DrawListRenderer::Placement> DrawListRenderer::Place(const engine::DrawItem& item) const {
    std::optional<Placement> placement = item.kind == engine::DrawKind::Sprite ? PlaceSprite(item) : PlaceUiImage(item);
    if (placement && !InArea(placement->quad.Bounds(), AreaOf(item))) return std::nullopt;
    return placement;
}

// Upright sprites land on whole pixels at their rasterized size, so each
// texel meets one pixel.
std::optional<DrawListRenderer::Placement> DrawListRenderer::PlaceSprite(const engine::DrawItem& item) const {
    // World units to window pixels: at 100 pixels a unit and a letterbox scale of 0.5, a sprite 2
    // units wide takes 100 pixels.
    const float pixelsPerUnit = engine::Camera::pixelsPerUnit() * letterbox_.scale;
    const float width = item.size.x * item.scale.x * pixelsPerUnit;
    const float height = item.size.y * item.scale.y * pixelsPerUnit;
    // A negative scale draws nothing rather than a mirrored sprite; mirroring comes from flipX and
    // flipY.
    if (width <= 0.0f || height <= 0.0f) return std::nullopt;
    Placement placement;
    // A sprite thinner than half a pixel is still requested, and if upright drawn, one pixel wide.
    placement.request.width = std::max(1, PixelSize(width));
    placement.request.height = std::max(1, PixelSize(height));
    const Vector2 centre = letterbox_.ReferenceToWindow(engine::Camera::WorldToScreenPoint(item.position));
    SpriteQuad& quad = placement.quad;
    // The world turns counter-clockwise with y up; the window's y points down.
    quad.angle = -static_cast<double>(item.angle);
    // A turned sprite's texels do not line up with the pixels, so its request asks for smoothing.
    placement.request.smooth = quad.angle != 0.0;
    if (quad.angle == 0.0) {
        const auto w = static_cast<float>(placement.request.width);
        const auto h = static_cast<float>(placement.request.height);
        // A centre at 100.3 with a width of 51 puts the left edge at 74.8, rounded to 75.
        quad.target = {Whole(centre.x - w / 2.0f), Whole(centre.y - h / 2.0f), w, h};
    } else {
        // A turned sprite keeps its unrounded size and place, as whole pixels would not align its
        // texels anyway.
        quad.target = {centre.x - width / 2.0f, centre.y - height / 2.0f, width, height};
    }
    // Measured from the target's top left corner, as SDL takes it, so the sprite turns about its
    // middle.
    quad.pivot = {quad.target.w / 2.0f, quad.target.h / 2.0f};
    quad.flipX = item.flipX;
    quad.flipY = item.flipY;
    return placement;
}

// The fill keeps the left part of the picture, unstretched. A full-screen
// image stretches to the window's edges.
std::optional<DrawListRenderer::Placement> DrawListRenderer::PlaceUiImage(const engine::DrawItem& item) const {
    if (item.fill <= 0.0f || item.rect.width <= 0.0f || item.rect.height <= 0.0f) return std::nullopt;
    engine::Rect rect = item.rect;
    // The rect only grows: an edge already beyond the window stays where it is.
    if (item.wholeWindow) {
        const Vector2 low = letterbox_.WindowMinReference();
        const Vector2 high = letterbox_.WindowMaxReference();
        const float left = std::min(rect.x, low.x);
        const float bottom = std::min(rect.y, low.y);
        rect = {left, bottom, std::max(rect.x + rect.width, high.x) - left,
                std::max(rect.y + rect.height, high.y) - bottom};
    }
    Placement placement;
    // The request ignores the fill, so a bar that fills up keeps using a picture of one size.
    placement.request.width = std::max(1, PixelSize(rect.width * letterbox_.scale));
    placement.request.height = std::max(1, PixelSize(rect.height * letterbox_.scale));
    // Reference y points up and the window's y down, so the top edge is at y plus height.
    const Vector2 topLeft = letterbox_.ReferenceToWindow({rect.x, rect.y + rect.height});
    const float fill = std::min(item.fill, 1.0f);
    // A fill of 0.25 on a picture 200 pixels wide draws the left quarter of the source on 50
    // pixels. Target and source shrink together, which keeps it unstretched, and any fill above
    // zero shows at least one pixel.
    placement.quad.target = {Whole(topLeft.x), Whole(topLeft.y),
                             std::max(1.0f, Whole(static_cast<float>(placement.request.width) * fill)),
                             static_cast<float>(placement.request.height)};
    placement.quad.source.w = fill;
    return placement;
}

SDL_Rect DrawListRenderer::WindowRect() const { return {0, 0, letterbox_.windowWidth, letterbox_.windowHeight}; }

SDL_Rect DrawListRenderer::ViewRect() const { return {letterbox_.x, letterbox_.y, letterbox_.w, letterbox_.h}; }

// Only whole-window items may reach into the margins beside the view.
SDL_Rect DrawListRenderer::AreaOf(const engine::DrawItem& item) const {
    return item.wholeWindow ? WindowRect() : ViewRect();
}

// Against the area the item being drawn is cut to.
bool DrawListRenderer::InView(const SDL_FRect& bounds) const { return InArea(bounds, area_); }

bool DrawListRenderer::InArea(const SDL_FRect& bounds, const SDL_Rect& area) {
    const SDL_FRect shown = ToFloat(area);
    return SDL_HasIntersectionF(&bounds, &shown) == SDL_TRUE;
}

// Gives a picture in every case: white for an empty name, the placeholder for a sprite that is not
// found.
const SpriteCache::Image& DrawListRenderer::Picture(std::string_view sprite, SpriteCache::Request request) {
    if (sprite.empty()) return sprites_.white();
    const SpriteCache::Image* image = sprites_.Find(sprite, request);
    return image ? *image : sprites_.placeholder();
}

void DrawListRenderer::DrawPicture(const engine::DrawItem& item, const Placement& placement) {
    const SpriteCache::Image& image = Picture(item.sprite, placement.request);
    ++picturesDrawn_;
    if (DrawsInRegions(image, placement.quad)) {
        DrawRegions(image, placement.quad, item.color);
        return;
    }
    // Blending is needed as soon as either the picture or the tint lets something through.
    const SDL_BlendMode blend = image.opaque && IsSolid(item.color) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    Emit(image, placement.quad, blend, item.color);
}

// Opaque pictures drawn after the covering one hide it where they lie.
void DrawListRenderer::HideUnder(const engine::DrawItem& item) {
    // Items listed before the covering one are invisible, so the tint test drops them; what is
    // left is drawn after it.
    if (&item == bottom_ || !IsPicture(item) || !IsSolid(item.color)) return;
    const std::optional<Placement> placement = Place(item);
    // Passing over a quad that is not upright costs some overdraw but leaves no hole.
    if (!placement || !placement->quad.IsUpright()) return;
    const SpriteCache::Image& image = Picture(item.sprite, placement->request);
    const SDL_Rect area = AreaOf(item);
    if (image.opaque) {
        HideWithin(placement->quad.target, area);
        return;
    }
    // The opaque regions count only if the picture will be drawn region by region; otherwise its
    // edges may round differently from the cells they hid.
    if (!DrawsInRegions(image, placement->quad)) return;
    for (const PictureRegion& region : image.regions) {
        if (region.opaque) HideWithin(placement->quad.Part(Fraction(region.texels, image)).target, area);
    }
}

// An item cut at the view hides nothing in the margins.
void DrawListRenderer::HideWithin(const SDL_FRect& rect, const SDL_Rect& area) {
    const SDL_FRect shown = ToFloat(area);
    SDL_FRect hidden{};
    if (SDL_IntersectFRect(&rect, &shown, &hidden) == SDL_TRUE) cover_.Hide(hidden);
}

// The covering picture, only where nothing opaque lies over it.
void DrawListRenderer::DrawShownPart(const engine::DrawItem& item, const Placement& placement) {
    const SpriteCache::Image& image = Picture(item.sprite, placement.request);
    const SpriteQuad& quad = placement.quad;
    // With one colour a row, stretching sideways cannot show, so only the height has to match. On
    // the copies path a stretched picture is drawn whole, since pieces rounded one by one might
    // not meet.
    const bool texelForPixel = (image.uniformRows || quad.target.w == static_cast<float>(image.width)) &&
                               quad.target.h == static_cast<float>(image.height);
    if (!cover_.anyHidden() || !quad.IsUpright() || (path_ == Path::Copies && !texelForPixel)) {
        DrawPicture(item, placement);
        return;
    }
    ++picturesDrawn_;
    for (const SDL_Rect& shown : cover_.Shown()) {
        // Window pixels to fractions of the target: on a target from 0 to 1280, a run at 320 that
        // is 640 wide becomes 0.25 and 0.5.
        const SDL_FRect part{(static_cast<float>(shown.x) - quad.target.x) / quad.target.w,
                             (static_cast<float>(shown.y) - quad.target.y) / quad.target.h,
                             static_cast<float>(shown.w) / quad.target.w, static_cast<float>(shown.h) / quad.target.h};
        // CoversArea has found both picture and tint opaque, so no blending is needed.
        Emit(image, quad.Part(part), SDL_BLENDMODE_NONE, item.color);
    }
}

bool DrawListRenderer::DrawsInRegions(const SpriteCache::Image& image, const SpriteQuad& quad) const {
    if (image.opaque || image.regions.empty() || !quad.IsUpright()) return false;
    // The regions divide the whole picture, so one cut short by its fill goes out in one piece.
    if (quad.source.w < 1.0f || quad.source.h < 1.0f) return false;
    // SDL's software copies round each piece on its own: pieces of a
    // see-through picture would overlap by a pixel and show as lines.
    return path_ == Path::Geometry;
}

// Opaque parts first, unblended, then the see-through ones: they never overlap.
void DrawListRenderer::DrawRegions(const SpriteCache::Image& image, const SpriteQuad& quad,
                                   const engine::Color& color) {
    for (const bool opaque : {true, false}) {
        // Under a see-through tint even the opaque parts must blend.
        const SDL_BlendMode blend = opaque && IsSolid(color) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        for (const PictureRegion& region : image.regions) {
            if (region.opaque != opaque) continue;
            const SpriteQuad piece = quad.Part(Fraction(region.texels, image));
            // Of a picture partly outside the area, the regions that do not show are left out.
            if (InView(piece.Bounds())) Emit(image, piece, blend, color);
        }
    }
}

void DrawListRenderer::Emit(const SpriteCache::Image& image, const SpriteQuad& quad, SDL_BlendMode blend,
                            const engine::Color& color) {
    const SpriteQuad sent = AsSent(image, quad);
    if (path_ == Path::Geometry) {
        // Blend mode and colour travel with the quad, because the batch draws it later, at a
        // flush.
        batch_.Add(image.texture, blend, sent, ToSdl(color));
        return;
    }
    const SDL_Rect source = SourceTexels(image, sent);
    // The blend mode stays on the texture, and the same picture may be drawn both ways in a frame,
    // so it is set for each copy.
    SDL_SetTextureBlendMode(image.texture, blend);
    Tint(image.texture, color);
    ++pictureCalls_;
    if (sent.IsUpright()) {
        SDL_RenderCopyF(renderer_, image.texture, &source, &sent.target);
    } else {
        SDL_RenderCopyExF(renderer_, image.texture, &source, &sent.target, sent.angle, &sent.pivot,
                          Flip(sent.flipX, sent.flipY));
    }
}

// SDL's software renderer stretches a copy that reaches past the window
// through a copy of its own, every frame: cut at the view's edges, it
// stretches in place. A picture with one colour a row is sent as its one
// texel column, stretched across its width.
SpriteQuad DrawListRenderer::AsSent(const SpriteCache::Image& image, const SpriteQuad& quad) const {
    SpriteQuad sent = path_ == Path::Copies && quad.IsUpright() && Stretched(image, quad) ? WithinTheView(quad) : quad;
    if (image.uniformRows) {
        sent.source.x = 0.0f;
        sent.source.w = 1.0f;
    }
    return sent;
}

SpriteQuad DrawListRenderer::WithinTheView(const SpriteQuad& quad) const {
    const SDL_FRect view = ToFloat(area_);
    SDL_FRect shown{};
    // Without an overlap there is nothing to cut to, and the quad goes back unchanged.
    if (SDL_IntersectFRect(&quad.target, &view, &shown) != SDL_TRUE) return quad;
    // How much of the source one window pixel shows. A whole picture on a target 2000 wide gives
    // 0.0005, so cutting 500 pixels off the left starts the source at 0.25.
    const float sourcePerPixelX = quad.source.w / quad.target.w;
    const float sourcePerPixelY = quad.source.h / quad.target.h;
    return quad.Part({quad.source.x + (shown.x - quad.target.x) * sourcePerPixelX,
                      quad.source.y + (shown.y - quad.target.y) * sourcePerPixelY, shown.w * sourcePerPixelX,
                      shown.h * sourcePerPixelY});
}

// Text is never mirrored, so a turned-around object's label stays readable.
void DrawListRenderer::DrawWorldText(const engine::DrawItem& item) {
    // Also guards the division by scale.y below.
    if (item.scale.y <= 0.0f) return;
    const float pixelsPerUnit = engine::Camera::pixelsPerUnit() * letterbox_.scale;
    const int pixelSize = PixelSize(item.textSize * item.scale.y * pixelsPerUnit);
    // World text has no rect to wrap in, so its wrap width is 0.
    const TextCache::Rendered* rendered = texts_.Find(item.text, {pixelSize, LineAlign(item.anchor), 0});
    if (!rendered) return;
    // The font size follows scale.y alone, and the width is then stretched by the ratio: at scale
    // 2 by 1, text rendered 300 wide is drawn 600 wide.
    const float width = static_cast<float>(rendered->width) * item.scale.x / item.scale.y;
    const float height = static_cast<float>(rendered->height);
    SpriteQuad quad;
    // The anchor point of the block sits at the position and is what it turns about.
    quad.pivot = {width * engine::HorizontalFraction(item.anchor),
                  height * (1.0f - engine::VerticalFraction(item.anchor))};
    const Vector2 anchor = letterbox_.ReferenceToWindow(engine::Camera::WorldToScreenPoint(item.position));
    quad.target = {anchor.x - quad.pivot.x, anchor.y - quad.pivot.y, width, height};
    quad.angle = -static_cast<double>(item.angle);
    CopyText(rendered->texture.get(), quad, item.color);
}

void DrawListRenderer::DrawUiText(const engine::DrawItem& item) {
    const float rectWidth = item.rect.width * letterbox_.scale;
    const float rectHeight = item.rect.height * letterbox_.scale;
    // Lines wrap at the rect's width, as a label's text does.
    const TextCache::Style style{PixelSize(item.textSize * letterbox_.scale), LineAlign(item.anchor),
                                 std::max(1, static_cast<int>(std::ceil(rectWidth)) + 1)};
    const TextCache::Rendered* rendered = texts_.Find(item.text, style);
    if (!rendered) return;
    const float width = static_cast<float>(rendered->width);
    const float height = static_cast<float>(rendered->height);
    const Vector2 topLeft = letterbox_.ReferenceToWindow({item.rect.x, item.rect.y + item.rect.height});
    // The anchor shares out the spare room: text 200 wide in a rect of 300 moves right by 50 at a
    // fraction of 0.5. Text larger than its rect has negative room and, when centred, sticks out
    // equally on both sides.
    const float left = topLeft.x + (rectWidth - width) * engine::HorizontalFraction(item.anchor);
    const float top = topLeft.y + (rectHeight - height) * (1.0f - engine::VerticalFraction(item.anchor));
    // On whole pixels each texel of the rendered text lands on one pixel: crisp on every renderer.
    SpriteQuad quad;
    quad.target = {Whole(left), Whole(top), width, height};
    CopyText(rendered->texture.get(), quad, item.color);
}

// Texts are one texture each, so they gain nothing from a batch; the batch
// before them is drawn first to keep the order.
void DrawListRenderer::CopyText(SDL_Texture* texture, const SpriteQuad& quad, const engine::Color& color) {
    // Tested before the flush, so text outside the area does not break up the batch.
    if (!InView(quad.Bounds())) return;
    batch_.Flush();
    Tint(texture, color);
    if (quad.angle == 0.0) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &quad.target);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &quad.target, quad.angle, &quad.pivot, SDL_FLIP_NONE);
    }
}

}  // namespace platform
