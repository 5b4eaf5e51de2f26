#pragma once

#include "engine/services/ShareRequest.h"
#include "engine/services/SocialClient.h"

#include <functional>

namespace platform {

// The browser's share: the game's share offer goes straight to the
// browser's share sheet (or the clipboard where there is none), so one tap
// shares while the tap still lets the page open the sheet. The share ends
// when the page says how it went; one asked for meanwhile ends at once
// with an error.
class WebSocialClient final : public engine::SocialClient {
public:
    using RequestHandler = std::function<void(const engine::ShareRequest& request)>;

    explicit WebSocialClient(RequestHandler onShare);

    bool IsInitialized() const override { return initialized_; }
    void Init() override { initialized_ = true; }
    void ActivateApp() override {}
    void ShareLink(const engine::ShareRequest& request, Completion completion) override;
    void LogOut() override {}

    // The page's answer for the share under way.
    void Ended(const engine::ShareResult& result);

private:
    RequestHandler onShare_;
    bool initialized_ = false;
    Completion waiting_;
};

}  // namespace platform
