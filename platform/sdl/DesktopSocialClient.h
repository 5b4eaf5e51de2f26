#pragma once

#include "engine/services/ShareRequest.h"
#include "engine/services/SocialClient.h"
#include "platform/sdl/Overlay.h"
#include "platform/sdl/OverlayButton.h"

#include <functional>
#include <string>

namespace platform {

// The share client of the desktop game: a dialog with the link's title,
// description and address and two controls. Share hands the link to the
// desktop (the platform copies it to the clipboard) and completes the share;
// Cancel or the back key completes it cancelled. A share asked for while the
// dialog is open ends at once with an error.
class DesktopSocialClient final : public engine::SocialClient, public Overlay {
public:
    using LinkHandler = std::function<void(const std::string& link)>;

    explicit DesktopSocialClient(LinkHandler onShare = {});

    bool IsInitialized() const override { return initialized_; }
    void Init() override { initialized_ = true; }
    void ActivateApp() override {}
    void ShareLink(const engine::ShareRequest& request, Completion completion) override;
    void LogOut() override {}

    bool IsShowing() const override { return showing_; }
    void Advance(double) override {}
    void PointerDown(engine::Vector2 position) override;
    void PointerUp(engine::Vector2 position) override;
    void BackKey() override;
    void AppendDrawItems(std::vector<engine::DrawItem>& items) const override;

    const OverlayButton& shareButton() const { return share_; }
    const OverlayButton& cancelButton() const { return cancel_; }

private:
    void End(engine::ShareResult result);

    LinkHandler onShare_;
    bool initialized_ = false;
    bool showing_ = false;
    engine::ShareRequest request_;
    Completion completion_;
    OverlayButton share_;
    OverlayButton cancel_;
};

}  // namespace platform
