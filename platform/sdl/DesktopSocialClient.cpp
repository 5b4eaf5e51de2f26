/*
 * Runs one share dialog at a time and reports its outcome through the caller's completion.
 * ShareLink stores the request and opens the dialog; Share, Cancel or the back key leads to End,
 * which closes it and queues the completion with the result. While it is closed, input is ignored
 * and nothing is drawn.
 */
#include "platform/sdl/DesktopSocialClient.h"

#include "engine/input/ReferenceScreen.h"
#include "engine/platform/OverlayItems.h"

namespace platform {

namespace {

using engine::OverlayItems;
using engine::ReferenceScreen;

// The rects have y pointing up: the title at 710 stands above the buttons at 240.
constexpr engine::Rect kScreen{0.0f, 0.0f, ReferenceScreen::kWidth, ReferenceScreen::kHeight};
constexpr engine::Rect kPanelRect{360.0f, 200.0f, 1200.0f, 680.0f};
constexpr engine::Rect kTitleRect{420.0f, 710.0f, 1080.0f, 150.0f};
constexpr engine::Rect kDescriptionRect{420.0f, 470.0f, 1080.0f, 220.0f};
constexpr engine::Rect kLinkRect{380.0f, 390.0f, 1160.0f, 70.0f};
constexpr engine::Rect kShareRect{1010.0f, 240.0f, 300.0f, 110.0f};
constexpr engine::Rect kCancelRect{610.0f, 240.0f, 300.0f, 110.0f};
constexpr engine::Color kLinkInk{0.12f, 0.35f, 0.75f, 1.0f};

}  // namespace

DesktopSocialClient::DesktopSocialClient(LinkHandler onShare)
    : onShare_(std::move(onShare)), share_(kShareRect, "Share"), cancel_(kCancelRect, "Cancel") {}

void DesktopSocialClient::ShareLink(const engine::ShareRequest& request, Completion completion) {
    if (showing_) {
        // Only the new request is refused; the open dialog keeps its own request and completion.
        QueueCompletion(std::move(completion), {false, "a share dialog is already open"});
        return;
    }
    showing_ = true;
    request_ = request;
    completion_ = std::move(completion);
    // The buttons outlive a dialog, so they are reset each time one opens.
    share_.Reset();
    cancel_.Reset();
}

void DesktopSocialClient::PointerDown(engine::Vector2 position) {
    if (!showing_) return;
    share_.PointerDown(position);
    cancel_.PointerDown(position);
}

void DesktopSocialClient::PointerUp(engine::Vector2 position) {
    if (!showing_) return;
    // Both buttons get the release before either outcome is acted on, as both got the press.
    const bool shared = share_.PointerUp(position);
    const bool cancelled = cancel_.PointerUp(position);
    if (shared) {
        // Without a handler the link goes nowhere, yet the share completes just the same.
        if (onShare_) onShare_(request_.link);
        End({});
    } else if (cancelled) {
        End({true, {}});
    }
}

void DesktopSocialClient::BackKey() {
    if (showing_) End({true, {}});
}

void DesktopSocialClient::End(engine::ShareResult result) {
    showing_ = false;
    QueueCompletion(std::move(completion_), std::move(result));
    // Moving from the completion need not leave it empty, so it is cleared outright.
    completion_ = nullptr;
}

void DesktopSocialClient::AppendDrawItems(std::vector<engine::DrawItem>& items) const {
    if (!showing_) return;
    // Later items lie over earlier ones, so the backdrop and the panel come before the texts and
    // buttons.
    items.push_back(OverlayItems::Box(kScreen, OverlayItems::kBackdrop));
    items.push_back(OverlayItems::Box(kPanelRect, OverlayItems::kPanel));
    items.push_back(OverlayItems::Label(kTitleRect, request_.title, 56.0f, OverlayItems::kInk));
    items.push_back(OverlayItems::Label(kDescriptionRect, request_.description, 40.0f, OverlayItems::kInk,
                                        engine::TextAnchor::UpperCenter));
    items.push_back(OverlayItems::Label(kLinkRect, request_.link, 28.0f, kLinkInk));
    share_.AppendDrawItems(items);
    cancel_.AppendDrawItems(items);
}

}  // namespace platform
