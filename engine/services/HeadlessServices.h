#pragma once

#include "engine/services/AppServices.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/ScriptedSocialClient.h"
#include "engine/services/Settings.h"
#include "engine/services/Trace.h"

namespace engine {

// Everything a run without a display needs, owned in one place: the
// scripted clients report what they were asked to the trace. Tests use the
// in-memory default; the headless runner passes its file store, settings
// and trace. Not movable: `services` refers to the members.
struct HeadlessServices {
    explicit HeadlessServices(PreferenceStore prefsIn = {}, Settings settingsIn = {}, Trace traceIn = {});

    PreferenceStore prefs;
    Settings settings;
    Trace trace;
    ScriptedAdNetwork ads;
    ScriptedSocialClient social;
    AppServices services;
};

}  // namespace engine
