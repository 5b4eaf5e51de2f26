#pragma once

#include "engine/core/Color.h"
#include "engine/render/DrawItem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <string_view>

namespace platform {

// The UI items the desktop panels are made of, and their colours.
struct OverlayItems {
    static constexpr engine::Color kBackdrop{0.05f, 0.07f, 0.12f, 0.92f};
    static constexpr engine::Color kPanel{0.93f, 0.94f, 0.97f, 1.0f};
    static constexpr engine::Color kInk{0.10f, 0.12f, 0.18f, 1.0f};
    static constexpr engine::Color kLightInk{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kAccent{0.98f, 0.73f, 0.20f, 1.0f};

    // A plain box; fill is the part drawn from the left edge.
    static engine::DrawItem Box(engine::Rect rect, engine::Color color, float fill = 1.0f) {
        engine::DrawItem item;
        item.kind = engine::DrawKind::UiImage;
        item.rect = rect;
        item.color = color;
        item.fill = fill;
        return item;
    }

    static engine::DrawItem Label(engine::Rect rect, std::string_view text, float fontSize, engine::Color color,
                                  engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
        engine::DrawItem item;
        item.kind = engine::DrawKind::UiText;
        item.rect = rect;
        item.text = text;
        item.textSize = fontSize;
        item.color = color;
        item.anchor = anchor;
        return item;
    }
};

}  // namespace platform
