#pragma once

#include "engine/services/AppServices.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/ScriptedSocialClient.h"
#include "engine/services/Settings.h"
#include "engine/services/Trace.h"

#include <memory>
#include <optional>

namespace engine {

// The services of one run, owned in one place: the preference store, the
// settings, the trace, the advertisement and share clients the run chose and
// the one AppServices the engine and the game reach them through. Without
// clients given the run gets scripted ones that report to the trace (headless
// runs and tests); a window or a browser hands in the platform's. Not
// movable: the AppServices refers to the members.
class RunServices {
public:
    struct Clients {
        AdNetwork& ads;
        SocialClient& social;
    };

    explicit RunServices(PreferenceStore prefs = {}, Settings settings = {}, Trace trace = {},
                         std::optional<Clients> clients = std::nullopt);
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    PreferenceStore& prefs() { return prefs_; }
    Settings& settings() { return settings_; }
    Trace& trace() { return trace_; }
    AppServices& app() { return app_; }
    const AppServices& app() const { return app_; }
    // Null when the run has the platform's clients.
    ScriptedAdNetwork* scriptedAds() const { return scriptedAds_.get(); }
    ScriptedSocialClient* scriptedSocial() const { return scriptedSocial_.get(); }

private:
    PreferenceStore prefs_;
    Settings settings_;
    Trace trace_;
    std::unique_ptr<ScriptedAdNetwork> scriptedAds_;
    std::unique_ptr<ScriptedSocialClient> scriptedSocial_;
    AppServices app_;
};

}  // namespace engine
