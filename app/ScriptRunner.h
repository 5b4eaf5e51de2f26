#pragma once

#include "app/Script.h"
#include "app/ScriptCommand.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace engine {
class Button;
class Component;
class GameObject;
struct FieldInfo;
}  // namespace engine

namespace app {

class Session;

// Plays a checked script against a running session. A line that cannot be
// carried out throws ScriptFailure (exit 2); a false expect throws
// ExpectationFailed (exit 1). Values printed go to `out` and the trace.
class ScriptRunner {
public:
    struct ScriptFailure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct ExpectationFailed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    ScriptRunner(Session& session, std::ostream& out) : session_(session), out_(out) {}

    // Runs every command in order; stops early when the game quits.
    void Run(const Script& script);
    // Runs ticks until the absolute tick, or until the game quits.
    void RunUntil(int64_t tick);

private:
    void Execute(const ScriptAction& action);
    void Press(engine::Button& control);
    engine::Button& FindControl(const OperationRef& operation) const;
    engine::Button& FindControl(const std::string& path) const;
    void CheckVisible(engine::Button& control) const;
    engine::Component& FindComponent(const std::string& type, int instance) const;
    nlohmann::json Read(const FieldPath& path) const;
    void Write(const FieldPath& path, const ScriptValue& value);
    void ExpectSound(const ExpectSoundCommand& command);

    Session& session_;
    std::ostream& out_;
    // The window of sound requests that expect sound lines look at.
    std::size_t soundWindowEnd_ = 0;
    int64_t soundWindowTick_ = -1;
};

}  // namespace app
