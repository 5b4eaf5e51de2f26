#include "platform/sdl/DesktopNotice.h"

#include "engine/platform/OverlayItems.h"

namespace platform {

namespace {

using engine::OverlayItems;

// In the middle, above the menu's row of buttons and the level's counters.
constexpr engine::Rect kBoxRect{360.0f, 300.0f, 1200.0f, 80.0f};
constexpr engine::Rect kTextRect{380.0f, 300.0f, 1160.0f, 80.0f};
constexpr float kTextSize = 36.0f;

}  // namespace

void DesktopNotice::Show(std::string text) {
    text_ = std::move(text);
    remaining_ = kShownSeconds;
}

void DesktopNotice::AppendDrawItems(std::vector<engine::DrawItem>& items) const {
    if (!IsVisible()) return;
    items.push_back(OverlayItems::Box(kBoxRect, OverlayItems::kBackdrop));
    items.push_back(OverlayItems::Label(kTextRect, text_, kTextSize, OverlayItems::kLightInk));
}

}  // namespace platform
