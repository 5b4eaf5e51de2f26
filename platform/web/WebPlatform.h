#pragma once

#include "engine/platform/Platform.h"
#include "platform/common/OverlayAdNetwork.h"
#include "platform/web/PageAdNetwork.h"
#include "platform/web/WebClock.h"
#include "platform/web/WebSocialClient.h"

#include <memory>

namespace platform {

// The browser: the page's canvas, WebAudio, our own advertisement card
// drawn in the canvas (or the web advertisement network the page names),
// shares straight to the browser's share sheet (or to the clipboard where
// there is none), store addresses opened in a new tab in their web form.
class WebPlatform final : public engine::Platform {
public:
    // `fast`: time moves on by whole frames of ticks, for tests.
    explicit WebPlatform(bool fast);

    const engine::Clock& clock() const override { return clock_; }
    engine::AdNetwork& ads() override;
    engine::SocialClient& social() override { return social_; }
    void ConfigureClients(const engine::Settings& settings) override;
    std::unique_ptr<engine::AudioBackend> OpenAudio(const engine::ClipLibrary& clips, std::string& error) override;
    // The page's audio belongs to its one thread.
    bool opensAudioAside() const override { return false; }
    bool OpenUrl(const std::string& url, std::string& error) override;
    void SetClipboardText(const std::string& text) override;
    // A page whose main pointer is a finger is taken to have no keys.
    bool hasKeyboard() const override;
    void ShowError(const std::string& message) override;
    std::unique_ptr<engine::Display> OpenDisplay(const DisplayOptions& options, engine::InputSystem& input) override;

    // A phone store's address as the page can open it.
    static std::string WebAddress(const std::string& url);

private:
    bool fast_;
    WebClock clock_;
    OverlayAdNetwork ads_;
    // Set when the page names a network of its own: then the card stays hidden.
    std::unique_ptr<PageAdNetwork> pageAds_;
    WebSocialClient social_;
};

}  // namespace platform
