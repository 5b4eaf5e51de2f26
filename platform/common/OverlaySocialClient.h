#pragma once

#include "engine/services/ShareRequest.h"
#include "engine/services/SocialClient.h"
#include "platform/common/Overlay.h"
#include "platform/common/OverlayButton.h"

#include <functional>
#include <string>

namespace platform {

// Our own share client, on the desktop and in the browser: a dialog with the
// link's title, description and address and two controls. Share hands the
// link to the platform (the desktop copies it to the clipboard, the browser
// opens its share sheet) and completes the share;
// Cancel or the back key completes it cancelled. A share asked for while the
// dialog is open ends at once with an error.
class OverlaySocialClient final : public engine::SocialClient, public Overlay {
public:
    using LinkHandler = std::function<void(const std::string& link)>;

    explicit OverlaySocialClient(LinkHandler onShare = {});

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
