/*
 * Answers the page's calls by handing each to the session or to a helper that reads it, and holds
 * no state of its own beyond that reference.
 */
#include "app/PageHarness.h"

#include "app/ControlLocator.h"
#include "app/FieldReader.h"
#include "app/JsonText.h"
#include "app/ReplayRun.h"
#include "app/Session.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

namespace app {

namespace {

std::string Error(const std::string& message) { return JsonText({{"error", message}}); }

}  // namespace

void PageHarness::SaveNow() { session_.services().prefs().Save(); }

void PageHarness::ReloadPrefs() { session_.services().prefs().Load(); }

std::string PageHarness::Get(std::string_view field) {
    try {
        // A field that cannot be read comes back as an "error" object in place of "value", so the
        // page gets JSON either way.
        return JsonText({{"value", FieldReader::Read(session_, field)}});
    } catch (const std::exception& error) {
        return Error(error.what());
    }
}

std::optional<engine::Rect> PageHarness::Locate(std::string_view call, std::optional<int> argument) {
    return ControlLocator::Find(session_.engine(), call, argument);
}

std::string PageHarness::RecordedRun() {
    // Null when the session has no replay run; the page then gets an empty text.
    const ReplayRun* run = session_.replayRun();
    return run ? run->RecordedText() : std::string();
}

}  // namespace app
