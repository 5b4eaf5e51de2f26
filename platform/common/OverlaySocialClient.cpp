/*
 * Shows one share dialog at a time and reports how it ended. ShareLink stores the request and its
 * completion and opens the panel; a tap on a button or the back key then goes through End, which
 * closes it and queues the completion with the result. Touches and the back key do nothing while
 * it is closed.
 */
#include "platform/common/OverlaySocialClient.h"

#include "engine/input/ReferenceScreen.h"
#include "engine/platform/OverlayItems.h"

#include <string_view>

namespace platform {

namespace {

using engine::OverlayItems;
using engine::ReferenceScreen;

// The menu's own boards: the dimmed screen, the purple panel, white words
// and green buttons, Share on the left and Cancel on the right. The panel
// sits high, so its buttons are clear of the menu's share offer below them
// (x 600-920, y 285-395): a double tap on the offer does not go on to share.
constexpr engine::Rect kScreen{0.0f, 0.0f, ReferenceScreen::kWidth, ReferenceScreen::kHeight};
constexpr engine::Rect kPanelRect{410.0f, 360.0f, 1100.0f, 640.0f};
constexpr engine::Rect kTitleRect{460.0f, 855.0f, 1000.0f, 90.0f};
constexpr engine::Rect kDescriptionRect{480.0f, 640.0f, 960.0f, 200.0f};
constexpr engine::Rect kLinkRect{460.0f, 570.0f, 1000.0f, 60.0f};
// Spans x 600 to 920, just like the menu's offer, so only height separates them: this button
// starts at y 420, 25 units above the offer's top at 395.
constexpr engine::Rect kShareRect{600.0f, 420.0f, 320.0f, 130.0f};
constexpr engine::Rect kCancelRect{1000.0f, 420.0f, 320.0f, 130.0f};
constexpr std::string_view kDimSprite = "menu/board_dim";
constexpr std::string_view kPanelSprite = "menu/board_panel";
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kLinkInk{0.80f, 0.74f, 1.0f, 1.0f};
constexpr float kTitleSize = 52.0f;
constexpr float kDescriptionSize = 42.0f;
constexpr float kLinkSize = 40.0f;
constexpr OverlayButton::Look kBoardButton{"menu/board_button", kWhite, {0.7f, 0.7f, 0.7f, 1.0f}, kWhite, 44.0f};

engine::DrawItem Art(engine::Rect rect, std::string_view sprite, engine::Color tint) {
    engine::DrawItem item = OverlayItems::Box(rect, tint);
    item.sprite = sprite;
    return item;
}

}  // namespace

OverlaySocialClient::OverlaySocialClient(LinkHandler onShare)
    : onShare_(std::move(onShare)),
      share_(kShareRect, "Share", kBoardButton),
      cancel_(kCancelRect, "Cancel", kBoardButton) {}

void OverlaySocialClient::ShareLink(const engine::ShareRequest& request, Completion completion) {
    // The refused request gets its own error result, and the open dialog keeps its request and
    // completion.
    if (showing_) {
        QueueCompletion(std::move(completion), {false, "a share dialog is already open"});
        return;
    }
    showing_ = true;
    // Kept as a member because the labels and the link handler read it long after this call
    // returns.
    request_ = request;
    completion_ = std::move(completion);
    share_.Reset();
    cancel_.Reset();
}

void OverlaySocialClient::PointerDown(engine::Vector2 position) {
    if (!showing_) return;
    share_.PointerDown(position);
    cancel_.PointerDown(position);
}

void OverlaySocialClient::PointerUp(engine::Vector2 position) {
    if (!showing_) return;
    // Both buttons are asked before either result is used, so each forgets its press. At most one
    // can report a tap, as their rectangles do not overlap.
    const bool shared = share_.PointerUp(position);
    const bool cancelled = cancel_.PointerUp(position);
    if (shared) {
        // The handler is optional; without one the share still completes as a success. It runs
        // while the dialog still counts as open, so a ShareLink made from inside it is refused.
        if (onShare_) onShare_(request_.link);
        End({});
    } else if (cancelled) {
        End({true, {}});
    }
}

void OverlaySocialClient::BackKey() {
    if (showing_) End({true, {}});
}

void OverlaySocialClient::End(engine::ShareResult result) {
    showing_ = false;
    QueueCompletion(std::move(completion_), std::move(result));
    // A moved-from completion has no promised state, so it is emptied explicitly until the next
    // ShareLink.
    completion_ = nullptr;
}

void OverlaySocialClient::AppendDrawItems(std::vector<engine::DrawItem>& items) const {
    if (!showing_) return;
    // Appended from back to front: the dimmed screen, the panel, its texts, then the buttons.
    items.push_back(Art(kScreen, kDimSprite, kDim));
    items.push_back(Art(kPanelRect, kPanelSprite, kWhite));
    items.push_back(OverlayItems::Label(kTitleRect, request_.title, kTitleSize, kWhite));
    items.push_back(OverlayItems::Label(kDescriptionRect, request_.description, kDescriptionSize, kWhite));
    items.push_back(OverlayItems::Label(kLinkRect, request_.link, kLinkSize, kLinkInk));
    share_.AppendDrawItems(items);
    cancel_.AppendDrawItems(items);
}

}  // namespace platform
