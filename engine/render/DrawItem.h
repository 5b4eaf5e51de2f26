#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <string_view>

namespace engine {

enum class DrawKind { Sprite, WorldText, UiImage, UiText };

// One thing to draw this frame. Names and texts point into the components
// they came from: use the item before the next tick.
struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    std::string_view sprite;  // Sprite, UiImage; empty draws a plain box
    std::string_view text;    // WorldText, UiText
    Color color{};

    // World items (Sprite, WorldText), in world units. Drawn as: flip, scale,
    // rotate by angle, move to position.
    Vector3 position;
    float angle = 0.0f;         // degrees about z, counter-clockwise
    Vector2 scale{1.0f, 1.0f};  // never negative: a negative scale shows as a flip
    Vector2 size{1.0f, 1.0f};   // Sprite: its box before scale
    bool flipX = false;         // includes the mirror of a half turn about y
    bool flipY = false;

    // UI items (UiImage, UiText), in reference pixels, origin bottom-left.
    Rect rect;
    float fill = 1.0f;  // UiImage: the part drawn from the left edge, 0..1

    // Text items: WorldText line height in world units before scale;
    // UiText font size in reference pixels.
    float textSize = 0.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;

    // Drawn across the whole window, margins included: scenery sprites, and
    // UI images over the whole reference screen (dims and sheets), which
    // stretch to the window's edges. Everything else is cut at the view.
    bool wholeWindow = false;

    // Where a world item sorts: layer rank, order in the layer, creation.
    int layer = 0;
    int order = 0;
    uint64_t sequence = 0;
};

}  // namespace engine
