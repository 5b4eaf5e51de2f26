#pragma once

#include "app/CommandLine.h"
#include "app/FrameStep.h"
#include "app/Session.h"
#include "platform/web/WebPlatform.h"

#include "engine/platform/FrameClient.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class WebDisplay;

// The game in the page, built once and kept for the page's life: the
// platform, the session and the frame step, the page's events in, and the
// harness the page offers tests (reading a field, finding a control). After
// every frame the page copies a preference file that changed to its storage.
class WebGame final : public engine::FrameClient {
public:
    // `fast`: ticks unthrottled, for tests. Throws engine::LoadError or
    // std::runtime_error as a session does.
    WebGame(const app::Options& options, bool fast);
    ~WebGame() override;

    // Starts the browser's frames and returns.
    void Start();
    bool Frame() override;
    void Resume() override;

    WebDisplay& display() { return display_; }
    // The script language's get: {"value": ...} or {"error": "..."}.
    std::string Get(std::string_view field);
    // {"x":..,"y":..} in page pixels, or null, for the visible control bound to `call`.
    std::string Locate(std::string_view call, std::optional<int> argument);
    void SavePreferences();

private:
    void InstallSound();

    app::Options options_;
    WebPlatform platform_;
    app::Session session_;
    std::unique_ptr<engine::Display> displayOwner_;
    WebDisplay& display_;
    std::optional<app::FrameStep> step_;
};

}  // namespace platform
