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
}  // namespace engine

namespace app {

class Session;

// Plays a checked script against a running session. A line that cannot be
// carried out throws ScriptFailure (exit 2); a false expect throws
// ExpectationFailed (exit 1). Values printed go to `out` and the trace; a
// path is read by FieldReader.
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
    // Each command has an overload of its own; one without does not compile.
    void Execute(const ScriptAction& action);
    template <class Command> void Execute(const Command&) = delete;
    void Execute(const TickCommand& command);
    void Execute(const WaitCommand& command);
    void Execute(const LoadCommand& command);
    void Execute(const TouchCommand& command);
    void Execute(const BackKeyCommand& command);
    void Execute(const PressOperationCommand& command);
    void Execute(const PressPathCommand& command);
    void Execute(const CallCommand& command);
    void Execute(const AdReadyCommand& command);
    void Execute(const AdResultCommand& command);
    void Execute(const ShareResultCommand& command);
    void Execute(const GetCommand& command);
    void Execute(const SetCommand& command);
    void Execute(const PrefsCommand& command);
    void Execute(const ExpectCommand& command);
    void Execute(const ExpectSoundCommand& command);
    void Press(engine::Button& control);
    engine::Button& FindControl(const OperationRef& operation) const;
    engine::Button& FindControl(const std::string& path) const;
    void CheckVisible(engine::Button& control) const;
    void Write(const FieldPath& path, const ScriptValue& value);

    Session& session_;
    std::ostream& out_;
    // The window of sound requests that expect sound lines look at.
    std::size_t soundWindowEnd_ = 0;
    int64_t soundWindowTick_ = -1;
};

}  // namespace app
