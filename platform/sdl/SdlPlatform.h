#pragma once

#include "engine/platform/Platform.h"
#include "platform/common/OverlayAdNetwork.h"
#include "platform/common/OverlaySocialClient.h"
#include "platform/sdl/BrowserLauncher.h"
#include "platform/sdl/DesktopNotice.h"
#include "platform/sdl/DesktopUrlOpener.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlLibraries.h"

#include <memory>

namespace platform {

class SdlMixer;

// The desktop: SDL's video and events, a window drawn with SDL's renderer,
// sound through our own mixer on SDL's audio device, our own advertisement card and share dialog (a
// shared link goes to the clipboard), addresses handed to the desktop's
// opener in their web form, with a notice when it fails. While the player
// is away from the window the sound device is paused. Throws std::runtime_error with SDL's message when SDL
// cannot start.
class SdlPlatform final : public engine::Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    const engine::Clock& clock() const override { return clock_; }
    engine::AdNetwork& ads() override { return ads_; }
    engine::SocialClient& social() override { return social_; }
    void ConfigureClients(const engine::Settings& settings) override;
    // May run on another thread while the display opens (SDL's audio and
    // video keep apart); not beside any other call.
    std::unique_ptr<engine::AudioBackend> OpenAudio(const engine::ClipLibrary& clips, std::string& error) override;
    bool opensAudioAside() const override { return true; }
    bool OpenUrl(const std::string& url, std::string& error) override;
    void SetClipboardText(const std::string& text) override;
    bool hasKeyboard() const override { return true; }
    void ShowError(const std::string& message) override;
    std::unique_ptr<engine::Display> OpenDisplay(const DisplayOptions& options, engine::InputSystem& input) override;

    const DesktopNotice& notice() const { return notice_; }

private:
    void PauseSound(bool paused);

    SdlLibraries libraries_;
    SdlClock clock_;
    OverlayAdNetwork ads_;
    OverlaySocialClient social_;
    DesktopNotice notice_;
    BrowserLauncher launcher_;
    DesktopUrlOpener urlOpener_;
    std::weak_ptr<SdlMixer> mixer_;  // owned by the game's audio backend
    // SDL's audio, held from the first opening to the end: stopping it waits
    // for its device watcher (up to a tenth of a second), which a failed
    // opening at start-up should not.
    bool holdsAudio_ = false;
};

}  // namespace platform
