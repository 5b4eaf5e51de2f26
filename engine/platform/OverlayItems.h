#pragma once

#include "engine/core/Color.h"
#include "engine/render/DrawItem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <string_view>

namespace engine {

// The UI items that panels drawn over the game (the advertisement card, the
// share dialog, the frame figures) are made of, and their colours.
struct OverlayItems {
    static constexpr Color kBackdrop{0.05f, 0.07f, 0.12f, 0.92f};
    static constexpr Color kPanel{0.93f, 0.94f, 0.97f, 1.0f};
    static constexpr Color kInk{0.10f, 0.12f, 0.18f, 1.0f};
    static constexpr Color kLightInk{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kAccent{0.98f, 0.73f, 0.20f, 1.0f};

    // A plain box; fill is the part drawn from the left edge.
    static DrawItem Box(Rect rect, Color color, float fill = 1.0f) {
        DrawItem item;
        item.kind = DrawKind::UiImage;
        item.rect = rect;
        item.color = color;
        item.fill = fill;
        return item;
    }

    static DrawItem Label(Rect rect, std::string_view text, float fontSize, Color color,
                          TextAnchor anchor = TextAnchor::MiddleCenter) {
        DrawItem item;
        item.kind = DrawKind::UiText;
        item.rect = rect;
        item.text = text;
        item.textSize = fontSize;
        item.color = color;
        item.anchor = anchor;
        return item;
    }
};

}  // namespace engine
