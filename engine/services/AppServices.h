#pragma once

#include "engine/core/LogSink.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AdNetwork;
class PreferenceStore;
class Settings;
class SocialClient;
class Trace;

// What the engine and the game reach outside themselves through: saved
// preferences, settings, the advertisement and share clients, the trace,
// quitting, opening an address and the debug log. It refers to services
// owned by the run (RunServices).
class AppServices final : public LogSink {
public:
    using UrlOpener = std::function<void(const std::string&)>;
    using RunLinkSource = std::function<std::optional<std::string>()>;

    AppServices(PreferenceStore& prefs, Settings& settings, AdNetwork& ads, SocialClient& social, Trace& trace);
    AppServices(const AppServices&) = delete;
    // The services of the current world.
    static AppServices& current();
    AppServices& operator=(const AppServices&) = delete;

    PreferenceStore& prefs() const { return prefs_; }
    Settings& settings() const { return settings_; }
    AdNetwork& ads() const { return ads_; }
    SocialClient& social() const { return social_; }
    Trace& trace() const { return trace_; }

    // The engine ends the run at the end of the tick (and saves the preferences).
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Always recorded and traced; opened only when an opener is installed (desktop).
    void OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

    // The link that replays this run, when the platform can make one (the page).
    std::optional<std::string> RunLink() const { return runLinkSource_ ? runLinkSource_() : std::nullopt; }
    void SetRunLinkSource(RunLinkSource source) { runLinkSource_ = std::move(source); }

    // Whether the player has keys, so hints may name them; true until the platform says.
    bool hasKeyboard() const { return hasKeyboard_; }
    void SetHasKeyboard(bool hasKeyboard) { hasKeyboard_ = hasKeyboard; }

    // The debug log: stderr and the trace.
    void Log(const std::string& line) override;
    // A raised channel: {"event": channel} in the trace, when there is one.
    void Event(const char* channel) override;

    // Hands the advertisement reports and share completions that arrived to the game.
    void DeliverCallbacks();

private:
    PreferenceStore& prefs_;
    Settings& settings_;
    AdNetwork& ads_;
    SocialClient& social_;
    Trace& trace_;
    bool quitRequested_ = false;
    bool hasKeyboard_ = true;
    std::vector<std::string> openedUrls_;
    UrlOpener urlOpener_;
    RunLinkSource runLinkSource_;
};

}  // namespace engine
