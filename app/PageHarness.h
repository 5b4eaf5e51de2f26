#pragma once

#include "engine/platform/PageClient.h"

namespace app {

class Session;

// The page's calls on a running session: its save and reload, and for its tests the
// script language's get and the control a tap should land on.
class PageHarness final : public engine::PageClient {
public:
    explicit PageHarness(Session& session) : session_(session) {}

    void SaveNow() override;
    void ReloadPrefs() override;
    std::string Get(std::string_view field) override;
    std::optional<engine::Rect> Locate(std::string_view call, std::optional<int> argument) override;
    std::string RecordedRun() override;

private:
    Session& session_;
};

}  // namespace app
