/*
 * Moves the given stores in, then builds scripted clients that write their events to the trace,
 * and last the services that refer to them all.
 */
#include "engine/services/HeadlessServices.h"

namespace engine {

HeadlessServices::HeadlessServices(PreferenceStore prefsIn, Settings settingsIn, Trace traceIn)
    : prefs(std::move(prefsIn)),
      settings(std::move(settingsIn)),
      trace(std::move(traceIn)),
      ads([this](const nlohmann::ordered_json& event) { trace.Write(event); }),
      social([this](const nlohmann::ordered_json& event) { trace.Write(event); }),
      services(prefs, settings, ads, social, trace) {}

}  // namespace engine
