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

uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

void Tint(SDL_Texture* texture, const engine::Color& color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

bool IsInvisible(const engine::Color& color) { return color.a <= 0.0f; }

SDL_RendererFlip Flip(bool flipX, bool flipY) {
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(flip);
}

TextCache::Align LineAlign(engine::TextAnchor anchor) {
    const float fraction = engine::HorizontalFraction(anchor);
    if (fraction < 0.25f) return TextCache::Align::Left;
    if (fraction > 0.75f) return TextCache::Align::Right;
    return TextCache::Align::Center;
}

int PixelSize(float size) { return static_cast<int>(std::lround(size)); }

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const std::filesystem::path& spritesFolder)
    : renderer_(renderer), sprites_(renderer, spritesFolder), texts_(renderer, FontLocator::FindSansFont()) {}

void DrawListRenderer::Draw(const engine::DrawList& list, std::span<const engine::DrawItem> overlayItems) {
    Draw(std::span<const engine::DrawItem>(list.items()), overlayItems);
}

void DrawListRenderer::Draw(std::span<const engine::DrawItem> items, std::span<const engine::DrawItem> overlayItems) {
    BeginFrame();
    for (const engine::DrawItem& item : items) DrawItem(item);
    for (const engine::DrawItem& item : overlayItems) DrawItem(item);
    EndFrame();
}

void DrawListRenderer::BeginFrame() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    letterbox_ = engine::Letterbox::Fit(width, height);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect viewport{letterbox_.x, letterbox_.y, letterbox_.w, letterbox_.h};
    SDL_SetRenderDrawColor(renderer_, Channel(kBackground.r), Channel(kBackground.g), Channel(kBackground.b), 255);
    SDL_RenderFillRect(renderer_, &viewport);
    // Nothing the game draws reaches the bars.
    SDL_RenderSetClipRect(renderer_, &viewport);
}

void DrawListRenderer::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
}

void DrawListRenderer::DrawItem(const engine::DrawItem& item) {
    if (IsInvisible(item.color)) return;
    switch (item.kind) {
        case engine::DrawKind::Sprite: DrawSprite(item); break;
        case engine::DrawKind::WorldText: DrawWorldText(item); break;
        case engine::DrawKind::UiImage: DrawUiImage(item); break;
        case engine::DrawKind::UiText: DrawUiText(item); break;
    }
}

SDL_Texture* DrawListRenderer::SpriteTexture(std::string_view sprite) {
    if (sprite.empty()) return sprites_.white();
    SDL_Texture* texture = sprites_.Find(sprite);
    return texture ? texture : sprites_.placeholder();
}

void DrawListRenderer::DrawSprite(const engine::DrawItem& item) {
    const float pixelsPerUnit = engine::Camera::pixelsPerUnit() * letterbox_.scale;
    const float width = item.size.x * item.scale.x * pixelsPerUnit;
    const float height = item.size.y * item.scale.y * pixelsPerUnit;
    if (width <= 0.0f || height <= 0.0f) return;
    const Vector2 centre = letterbox_.ReferenceToWindow(engine::Camera::WorldToScreenPoint(item.position));
    const SDL_FRect target{centre.x - width / 2.0f, centre.y - height / 2.0f, width, height};
    SDL_Texture* texture = SpriteTexture(item.sprite);
    Tint(texture, item.color);
    // The world turns counter-clockwise with y up; the window's y points down.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &target, -item.angle, nullptr, Flip(item.flipX, item.flipY));
}

// Text is never mirrored, so a turned-around object's label stays readable.
void DrawListRenderer::DrawWorldText(const engine::DrawItem& item) {
    if (item.scale.y <= 0.0f) return;
    const float pixelsPerUnit = engine::Camera::pixelsPerUnit() * letterbox_.scale;
    const int pixelSize = PixelSize(item.textSize * item.scale.y * pixelsPerUnit);
    const TextCache::Rendered* rendered = texts_.Find(item.text, {pixelSize, LineAlign(item.anchor), 0});
    if (!rendered) return;
    const float width = static_cast<float>(rendered->width) * item.scale.x / item.scale.y;
    const float height = static_cast<float>(rendered->height);
    // The anchor point of the block sits at the position and is what it turns about.
    const SDL_FPoint pivot{width * engine::HorizontalFraction(item.anchor),
                           height * (1.0f - engine::VerticalFraction(item.anchor))};
    const Vector2 anchor = letterbox_.ReferenceToWindow(engine::Camera::WorldToScreenPoint(item.position));
    const SDL_FRect target{anchor.x - pivot.x, anchor.y - pivot.y, width, height};
    Tint(rendered->texture.get(), item.color);
    SDL_RenderCopyExF(renderer_, rendered->texture.get(), nullptr, &target, -item.angle, &pivot, SDL_FLIP_NONE);
}

void DrawListRenderer::DrawUiImage(const engine::DrawItem& item) {
    if (item.fill <= 0.0f || item.rect.width <= 0.0f || item.rect.height <= 0.0f) return;
    SDL_Texture* texture = SpriteTexture(item.sprite);
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    // The fill keeps the left part of the picture, unstretched.
    const int shownWidth = static_cast<int>(std::lround(static_cast<float>(textureWidth) * item.fill));
    const SDL_Rect source{0, 0, std::max(1, shownWidth), textureHeight};
    const Vector2 topLeft = letterbox_.ReferenceToWindow({item.rect.x, item.rect.y + item.rect.height});
    const SDL_FRect target{topLeft.x, topLeft.y, item.rect.width * letterbox_.scale * item.fill,
                           item.rect.height * letterbox_.scale};
    Tint(texture, item.color);
    SDL_RenderCopyF(renderer_, texture, &source, &target);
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
    const float left = topLeft.x + (rectWidth - width) * engine::HorizontalFraction(item.anchor);
    const float top = topLeft.y + (rectHeight - height) * (1.0f - engine::VerticalFraction(item.anchor));
    // On whole pixels each texel of the rendered text lands on one pixel: crisp on every renderer.
    const SDL_Rect target{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), rendered->width,
                          rendered->height};
    Tint(rendered->texture.get(), item.color);
    SDL_RenderCopy(renderer_, rendered->texture.get(), nullptr, &target);
}

}  // namespace platform
