/*
 * Fits a 16:9 viewport into a window and converts points between window and reference pixels. Fit
 * computes the window size, viewport rectangle and scale once; the mapping methods only read them,
 * so a resized window needs a new Fit. The two conversions undo each other, apart from float
 * rounding, and the remaining mappings go through WindowToReference.
 */
#include "engine/input/Letterbox.h"

#include "engine/input/ReferenceScreen.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, Insets insets) {
    // A minimised window can report 0: keep one pixel so the mapping stays finite.
    Letterbox box;
    box.windowWidth = std::max(windowWidth, 1);
    box.windowHeight = std::max(windowHeight, 1);
    const int left = std::max(insets.left, 0);
    const int top = std::max(insets.top, 0);
    const int safeWidth = std::max(box.windowWidth - left - std::max(insets.right, 0), 1);
    const int safeHeight = std::max(box.windowHeight - top - std::max(insets.bottom, 0), 1);
    // The tighter axis decides. A 2400x1080 window without insets gives min(1.25, 1.0) = 1.0, so
    // the viewport is 1920x1080 and x becomes (2400 - 1920) / 2 = 240.
    box.scale = std::min(static_cast<float>(safeWidth) / ReferenceScreen::kWidth,
                         static_cast<float>(safeHeight) / ReferenceScreen::kHeight);
    // Width and height stay at least 1 because WindowToReference divides by them.
    box.w = std::max(1, static_cast<int>(std::lround(ReferenceScreen::kWidth * box.scale)));
    box.h = std::max(1, static_cast<int>(std::lround(ReferenceScreen::kHeight * box.scale)));
    // Integer division: an odd spare pixel ends up on the right, or at the bottom for y.
    box.x = left + (safeWidth - box.w) / 2;
    box.y = top + (safeHeight - box.h) / 2;
    return box;
}

// Mapped through the rounded viewport so its corners land exactly on the
// reference screen's corners.
Vector2 Letterbox::WindowToReference(Vector2 windowPx) const {
    const float u = (windowPx.x - static_cast<float>(x)) / static_cast<float>(w);
    const float v = (windowPx.y - static_cast<float>(y)) / static_cast<float>(h);
    // 1 - v flips the y axis: the viewport's top edge has v = 0 and maps to 1080.
    return {u * ReferenceScreen::kWidth, (1.0f - v) * ReferenceScreen::kHeight};
}

Vector2 Letterbox::ReferenceToWindow(Vector2 referencePx) const {
    const float u = referencePx.x / ReferenceScreen::kWidth;
    const float v = 1.0f - referencePx.y / ReferenceScreen::kHeight;
    return {static_cast<float>(x) + u * static_cast<float>(w), static_cast<float>(y) + v * static_cast<float>(h)};
}

Vector2 Letterbox::NormalizedToReference(Vector2 n) const {
    return WindowToReference({n.x * static_cast<float>(windowWidth), n.y * static_cast<float>(windowHeight)});
}

// Window y grows downwards, so the bottom-left corner is at y = windowHeight. With 240-pixel side
// margins and scale 1, the result's x is -240.
Vector2 Letterbox::WindowMinReference() const { return WindowToReference({0.0f, static_cast<float>(windowHeight)}); }

Vector2 Letterbox::WindowMaxReference() const { return WindowToReference({static_cast<float>(windowWidth), 0.0f}); }

bool Letterbox::Contains(Vector2 windowPx) const {
    return windowPx.x >= static_cast<float>(x) && windowPx.x < static_cast<float>(x + w) &&
           windowPx.y >= static_cast<float>(y) && windowPx.y < static_cast<float>(y + h);
}

}  // namespace engine
