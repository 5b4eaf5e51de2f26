#pragma once

#include "platform/common/Overlay.h"

#include <string>
#include <string_view>

namespace platform {

// A short line at the bottom of the window for a few seconds (an address the
// desktop could not open). It never takes the game's touches.
class DesktopNotice final : public Overlay {
public:
    static constexpr double kShownSeconds = 4.0;
    static constexpr std::string_view kCannotOpenPage = "Could not open the page in a browser";

    void Show(std::string text);
    const std::string& text() const { return text_; }
    bool IsVisible() const { return remaining_ > 0.0; }

    bool IsShowing() const override { return false; }
    void Advance(double seconds) override { remaining_ -= seconds; }
    void PointerDown(engine::Vector2) override {}
    void PointerUp(engine::Vector2) override {}
    void BackKey() override {}
    void AppendDrawItems(std::vector<engine::DrawItem>& items) const override;

private:
    std::string text_;
    double remaining_ = 0.0;
};

}  // namespace platform
