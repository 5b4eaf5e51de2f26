/*
 * Builds one run's services, creating scripted clients only when none are passed in, and wires
 * them all into the AppServices.
 */
#include "engine/services/RunServices.h"

namespace engine {

namespace {

// Keeps a reference, so the constructor passes the member trace_, not its moved-from parameter.
ServiceEventFn WriteTo(Trace& trace) {
    return [&trace](const nlohmann::ordered_json& event) { trace.Write(event); };
}

}  // namespace

RunServices::RunServices(PreferenceStore prefs, Settings settings, Trace trace, std::optional<Clients> clients)
    : prefs_(std::move(prefs)),
      settings_(std::move(settings)),
      trace_(std::move(trace)),
      scriptedAds_(clients ? nullptr : std::make_unique<ScriptedAdNetwork>(WriteTo(trace_))),
      scriptedSocial_(clients ? nullptr : std::make_unique<ScriptedSocialClient>(WriteTo(trace_))),
      app_(prefs_, settings_, clients ? clients->ads : *scriptedAds_, clients ? clients->social : *scriptedSocial_,
           trace_) {}

}  // namespace engine
