#include "app/PageHarness.h"

#include "app/ControlLocator.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <sstream>
#include <string>

namespace app {

namespace {

std::string Error(const std::string& message) { return nlohmann::json({{"error", message}}).dump(); }

}  // namespace

void PageHarness::SaveNow() { session_.services().prefs.Save(); }

std::string PageHarness::Get(std::string_view field) {
    const auto script = Script::Parse("get " + std::string(field), "page");
    if (!script) return Error(script.error());
    std::ostringstream printed;
    try {
        ScriptRunner(session_, printed).Run(script.value());
    } catch (const std::exception& error) {
        return Error(error.what());
    }
    // The runner prints "<field> = <value>".
    const std::string line = printed.str();
    const auto equals = line.find(" = ");
    if (equals == std::string::npos) return Error("nothing read");
    return "{\"value\":" + line.substr(equals + 3) + "}";
}

std::optional<engine::Vector2> PageHarness::Locate(std::string_view call, std::optional<int> argument) {
    return ControlLocator::Find(session_.engine(), call, argument);
}

}  // namespace app
