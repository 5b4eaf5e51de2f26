/*
 * Flattens draw items into fixed-size float records in the order they are added, one record for
 * each item that is not fully transparent. Add hands items to Encode, which turns names into
 * numbers through the string table and flips y to point down. Clear empties the records but leaves
 * the string table, so ids carry over from frame to frame.
 */
#include "platform/web/DrawBatch.h"

#include "engine/input/Camera.h"
#include "engine/input/ReferenceScreen.h"

namespace platform {

namespace {

float Flag(bool value) { return value ? 1.0f : 0.0f; }

float Down(float referenceY) { return engine::ReferenceScreen::kHeight - referenceY; }

}  // namespace

void DrawBatch::Add(std::span<const engine::DrawItem> items) {
    for (const engine::DrawItem& item : items) {
        if (item.color.a <= 0.0f) continue;
        records_.push_back(Encode(item));
    }
}

DrawBatch::Record DrawBatch::Encode(const engine::DrawItem& item) {
    // Zeroed first, so slots a kind does not use read as 0.
    Record r{};
    r[0] = static_cast<float>(item.kind);
    const std::string_view name =
        item.kind == engine::DrawKind::Sprite || item.kind == engine::DrawKind::UiImage ? item.sprite : item.text;
    // Looking up the id also queues a string seen for the first time for the page.
    r[1] = name.empty() ? -1.0f : static_cast<float>(strings_.Id(name));
    r[2] = item.color.r;
    r[3] = item.color.g;
    r[4] = item.color.b;
    r[5] = item.color.a;
    r[13] = Flag(item.wholeWindow);
    const float pixelsPerUnit = engine::Camera::pixelsPerUnit();
    switch (item.kind) {
        case engine::DrawKind::Sprite: {
            const engine::Vector2 centre = engine::Camera::WorldToScreenPoint(item.position);
            r[6] = centre.x;
            r[7] = Down(centre.y);
            r[8] = item.size.x * item.scale.x * pixelsPerUnit;
            r[9] = item.size.y * item.scale.y * pixelsPerUnit;
            r[10] = item.angle;
            r[11] = Flag(item.flipX);
            r[12] = Flag(item.flipY);
            break;
        }
        case engine::DrawKind::WorldText: {
            const engine::Vector2 anchor = engine::Camera::WorldToScreenPoint(item.position);
            r[6] = anchor.x;
            r[7] = Down(anchor.y);
            r[8] = item.textSize * item.scale.y * pixelsPerUnit;
            // The font size takes the vertical scale, so only the ratio is left for the width:
            // scale (3, 2) gives 1.5. A vertical scale of zero or less gives 0 rather than a
            // division by it.
            r[9] = item.scale.y > 0.0f ? item.scale.x / item.scale.y : 0.0f;
            r[10] = item.angle;
            r[11] = engine::HorizontalFraction(item.anchor);
            r[12] = engine::VerticalFraction(item.anchor);
            break;
        }
        case engine::DrawKind::UiImage:
        case engine::DrawKind::UiText:
            r[6] = item.rect.x;
            // The rect's y is its lower edge, so the top is y + height before the flip: y 10 and
            // height 20 give kHeight - 30.
            r[7] = Down(item.rect.y + item.rect.height);
            r[8] = item.rect.width;
            r[9] = item.rect.height;
            r[10] = item.kind == engine::DrawKind::UiImage ? item.fill : item.textSize;
            r[11] = engine::HorizontalFraction(item.anchor);
            r[12] = engine::VerticalFraction(item.anchor);
            break;
    }
    return r;
}

}  // namespace platform
