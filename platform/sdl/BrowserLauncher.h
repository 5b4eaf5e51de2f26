#pragma once

#include "platform/common/Overlay.h"

#include <sys/types.h>
#include <string>
#include <vector>

namespace platform {

class DesktopNotice;

// Hands an address to the desktop's opener (xdg-open) without waiting for
// it, since an opener may keep running with the browser it started. Each
// frame it looks whether an opener it started has ended, and one that ended
// in failure (no browser, nothing for the address) shows a notice. It sits
// among the panels only to be moved on each frame: it draws nothing and
// takes no touches.
class BrowserLauncher final : public Overlay {
public:
    explicit BrowserLauncher(DesktopNotice& notice, std::string opener = "xdg-open");

    // False, with the reason in `error`, when the opener cannot be started.
    bool Launch(const std::string& url, std::string& error);
    bool HasRunningOpeners() const { return !running_.empty(); }

    bool IsShowing() const override { return false; }
    void Advance(double seconds) override;
    void PointerDown(engine::Vector2) override {}
    void PointerUp(engine::Vector2) override {}
    void BackKey() override {}
    void AppendDrawItems(std::vector<engine::DrawItem>&) const override {}

private:
    DesktopNotice& notice_;
    std::string opener_;
    std::vector<pid_t> running_;
};

}  // namespace platform
