/*
 * Turns quit requests, opened addresses, log lines and raised channels into trace records, and
 * passes on the ad and social clients' waiting reports when the engine's tick asks for them.
 */
#include "engine/services/AppServices.h"

#include "engine/core/World.h"

#include "engine/services/AdNetwork.h"
#include "engine/services/SocialClient.h"
#include "engine/services/Trace.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace engine {

AppServices& AppServices::current() { return World::current().subsystems().Get<AppServices>(); }

AppServices::AppServices(PreferenceStore& prefs, Settings& settings, AdNetwork& ads, SocialClient& social, Trace& trace)
    : prefs_(prefs), settings_(settings), ads_(ads), social_(social), trace_(trace) {}

void AppServices::Quit() {
    // Only the first request is traced; later ones change nothing.
    if (!quitRequested_) {
        quitRequested_ = true;
        trace_.Write({{"quit", true}});
    }
}

void AppServices::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    trace_.Write({{"url", url}});
    if (urlOpener_) {
        urlOpener_(url);
    }
}

void AppServices::Log(const std::string& line) {
    std::cerr << line << '\n';
    trace_.Write({{"log", line}});
}

void AppServices::Event(const char* channel) {
    // Checked first so no JSON is built for a channel raised with tracing off.
    if (trace_.enabled()) trace_.Write({{"event", channel}});
}

void AppServices::DeliverCallbacks() {
    ads_.DeliverPending();
    social_.DeliverPending();
}

}  // namespace engine
