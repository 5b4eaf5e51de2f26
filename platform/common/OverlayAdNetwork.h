#pragma once

#include "engine/services/AdNetwork.h"
#include "platform/common/Overlay.h"
#include "platform/common/OverlayButton.h"

#include <string>

namespace engine {
class Settings;
}

namespace platform {

// Our own advertisement network, on the desktop and in the browser: a card
// over the whole screen with a countdown and a Skip control. It is ready once
// initialised, unless the settings turn advertisements off ("ads.enabled":
// false); "ads.cardSeconds" sets the countdown. A show reports started, then
// finished when the countdown ends or skipped on Skip (or the back key).
class OverlayAdNetwork final : public engine::AdNetwork, public Overlay {
public:
    static constexpr double kDefaultCardSeconds = 5.0;

    OverlayAdNetwork();

    // Reads "ads.enabled" and "ads.cardSeconds"; throws LoadError for a value
    // of the wrong type.
    void Configure(const engine::Settings& settings);

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override;
    void Show() override;
    void Show(const std::string& placementId) override;

    bool IsShowing() const override { return showing_; }
    void Advance(double seconds) override;
    void PointerDown(engine::Vector2 position) override;
    void PointerUp(engine::Vector2 position) override;
    void BackKey() override;
    void AppendDrawItems(std::vector<engine::DrawItem>& items) const override;

    // The countdown as shown: whole seconds left, rounded up.
    const std::string& countdownText() const { return countdownText_; }
    const OverlayButton& skipButton() const { return skip_; }

private:
    void End(engine::ShowResult result);
    void UpdateCountdownText();

    bool enabled_ = true;
    double cardSeconds_ = kDefaultCardSeconds;
    bool initialized_ = false;
    bool showing_ = false;
    std::string placement_;
    double remaining_ = 0.0;
    int shownSeconds_ = 0;
    std::string countdownText_;
    OverlayButton skip_;
};

}  // namespace platform
