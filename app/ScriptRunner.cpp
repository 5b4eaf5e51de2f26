/*
 * Carries out a parsed script on a Session, one command after another. Run passes each action to
 * the Execute overload for its type; time passes through Session::Tick, called by RunUntil and
 * Press, while touch and key commands just queue input. Failures are exceptions: ScriptFailure for
 * a line that can't be carried out, ExpectationFailed for a check that didn't hold, and Run puts
 * the script's file and line in front. The sound checks keep a window of recorded requests between
 * commands, so their result depends on the tick at which they run.
 */
#include "app/ScriptRunner.h"

#include "app/FieldReader.h"
#include "app/JsonText.h"
#include "app/Session.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <ostream>

namespace app {

namespace {

// The touch the harness taps controls with, clear of the fingers a script uses.
constexpr int kPressTouchId = 31;

// Lets Write resolve object references in a value through the world. An unknown object throws
// FieldError, which Write turns into a ScriptFailure naming the field.
class HarnessContext final : public engine::ReadContext {
public:
    explicit HarnessContext(engine::World& world) : world_(world) {}
    engine::GameObject* ResolveObject(std::string_view reference) override {
        engine::GameObject* found = world_.Find(reference);
        if (!found) throw engine::FieldError{"no object at " + std::string(reference)};
        return found;
    }
    engine::World& world() override { return world_; }

private:
    engine::World& world_;
};

// A window or a browser runs the platform's clients, which no script answers for.
engine::ScriptedAdNetwork& ScriptedAds(engine::RunServices& services) {
    if (!services.scriptedAds())
        throw ScriptRunner::ScriptFailure("the advertisements of this run are the platform's, not scripted");
    return *services.scriptedAds();
}

engine::ScriptedSocialClient& ScriptedSocial(engine::RunServices& services) {
    if (!services.scriptedSocial())
        throw ScriptRunner::ScriptFailure("the shares of this run go through the platform, not scripted");
    return *services.scriptedSocial();
}

// Requests of any other kind neither satisfy "expect sound" nor break "expect no sound".
bool IsSoundRequest(const engine::AudioRequest& r) {
    return r.kind == engine::AudioRequest::Play || r.kind == engine::AudioRequest::OneShot;
}

// Adds the argument, which ToString leaves out, so messages show the operation as the script wrote
// it: "Name.Operation 3".
std::string Describe(const OperationRef& op) {
    return op.ToString() + (op.argument ? " " + std::to_string(*op.argument) : "");
}

}  // namespace

void ScriptRunner::Run(const Script& script) {
    for (const ScriptCommand& command : script.commands()) {
        // A quit request ends the script without an error; the commands after it are not run, and
        // neither are their expectations.
        if (session_.quitRequested()) return;
        try {
            Execute(command.action);
        } catch (const ExpectationFailed& e) {
            throw ExpectationFailed(script.Where(command) + ": " + e.what());
        } catch (const ScriptFailure& e) {
            throw ScriptFailure(script.Where(command) + ": " + e.what());
        } catch (const FieldReader::ReadError& e) {
            // A path that names nothing is a line that cannot be carried out.
            throw ScriptFailure(script.Where(command) + ": " + e.what());
        }
    }
}

// Returns at once when the tick is already reached. A quit request can end it early, so callers
// can't count on having arrived at `tick`.
void ScriptRunner::RunUntil(int64_t tick) {
    while (session_.engine().tickCount() < tick && !session_.quitRequested()) session_.Tick();
}

void ScriptRunner::Execute(const ScriptAction& action) {
    // Each alternative of ScriptAction needs its own overload. A command struct converts
    // implicitly to ScriptAction, so one without an overload would still compile and call this
    // function again without end.
    std::visit([this](const auto& command) { Execute(command); }, action);
}

void ScriptRunner::Execute(const TickCommand& command) {
    const int64_t now = session_.engine().tickCount();
    // The current tick itself is allowed and runs nothing; the clock can't go back, so an earlier
    // one is an error.
    if (command.tick < now) {
        throw ScriptFailure("tick " + std::to_string(command.tick) + " has passed: the run is at tick " +
                            std::to_string(now));
    }
    RunUntil(command.tick);
}

void ScriptRunner::Execute(const WaitCommand& command) { RunUntil(session_.engine().tickCount() + command.ticks); }

void ScriptRunner::Execute(const LoadCommand& command) { session_.engine().world().RequestSceneLoad(command.scene); }

void ScriptRunner::Execute(const TouchCommand& command) {
    engine::InputSystem& input = session_.engine().input();
    const engine::Vector2 at{command.x, command.y};
    switch (command.action) {
        case TouchAction::Down: input.QueueTouchDown(command.id, at); break;
        case TouchAction::Move: input.QueueTouchMove(command.id, at); break;
        case TouchAction::Up: input.QueueTouchUp(command.id, at); break;
        case TouchAction::Cancel: input.QueueTouchCancel(command.id, at); break;
    }
}

void ScriptRunner::Execute(const BackKeyCommand&) { session_.engine().input().QueueBackKey(); }

void ScriptRunner::Execute(const PressOperationCommand& command) { Press(FindControl(command.operation)); }

void ScriptRunner::Execute(const PressPathCommand& command) { Press(FindControl(command.path)); }

// Calls the operation directly on the component, with no control, touch or tick involved.
void ScriptRunner::Execute(const CallCommand& command) {
    const OperationRef& operation = command.operation;
    engine::Component& target = FieldReader::FindComponent(session_, operation.component, operation.instance);
    const engine::OperationInfo* op =
        target.typeInfo()->FindOperation(operation.operation, operation.argument.has_value());
    // The lookup is told whether an argument was given, and the result is checked against it
    // again, so an operation isn't called with an argument it doesn't take or without one it
    // needs.
    if (!op || op->takesInt != operation.argument.has_value()) {
        throw ScriptFailure("no operation " + Describe(operation));
    }
    // The 0 is a filler for operations that take no argument.
    op->call(target, operation.argument.value_or(0));
}

void ScriptRunner::Execute(const AdReadyCommand& command) { ScriptedAds(session_.services()).SetReady(command.ready); }

void ScriptRunner::Execute(const AdResultCommand& command) {
    ScriptedAds(session_.services())
        .SetNextResult(command.result == AdResult::Finished  ? engine::ShowResult::Finished
                       : command.result == AdResult::Skipped ? engine::ShowResult::Skipped
                                                             : engine::ShowResult::Failed);
}

void ScriptRunner::Execute(const ShareResultCommand& command) {
    // Ok sets neither the cancelled flag nor an error text.
    engine::ShareResult result;
    result.cancelled = command.result == ShareResult::Cancel;
    if (command.result == ShareResult::Error) result.error = "the share failed";
    ScriptedSocial(session_.services()).SetNextResult(result);
}

void ScriptRunner::Execute(const GetCommand& command) {
    // Read comes before any output, so a path that can't be read leaves no half-written line in
    // the output or the trace.
    const nlohmann::json value = FieldReader::Read(session_, command.field);
    out_ << command.field.ToString() << " = " << JsonText(value) << "\n";
    session_.services().trace().Write({{"get", command.field.ToString()}, {"value", value}});
}

void ScriptRunner::Execute(const SetCommand& command) { Write(command.field, command.value); }

void ScriptRunner::Execute(const PrefsCommand&) {
    const nlohmann::json all = session_.services().prefs().all();
    out_ << "prefs = " << JsonText(all) << "\n";
    session_.services().trace().Write({{"prefs", all}});
}

void ScriptRunner::Execute(const ExpectCommand& command) {
    const nlohmann::json seen = FieldReader::Read(session_, command.field);
    if (Compare(seen, command.op, command.value)) return;
    throw ExpectationFailed("expected " + command.field.ToString() + " " + std::string(CompareOpSymbol(command.op)) +
                            " " + command.value.ToString() + ", saw " + JsonText(seen));
}

// Taps the control the way a finger would, so the UI's own hit testing decides what is pressed. It
// calls Session::Tick twice, which a following "tick N" has to allow for.
void ScriptRunner::Press(engine::Button& control) {
    CheckVisible(control);
    engine::Engine& engine = session_.engine();
    // CheckVisible has made sure of the RectTransform. The point is worked out once, before the
    // first tick, so the control isn't touched again after ticks that may change or remove it.
    const engine::Vector2 centre = control.GetComponent<engine::RectTransform>()->ScreenRect().center();
    engine.input().QueueTouchDown(kPressTouchId, centre);
    // Down and up go into separate ticks, so the press is seen before the release.
    session_.Tick();
    engine.input().QueueTouchUp(kPressTouchId, centre);
    session_.Tick();
}

// Returns the first active control in component order with a matching binding. Whether something
// covers it is left to CheckVisible.
engine::Button& ScriptRunner::FindControl(const OperationRef& operation) const {
    const std::string call = operation.component + "." + operation.operation;
    engine::Button* hidden = nullptr;
    for (engine::Component* c : session_.engine().world().components()) {
        auto* button = dynamic_cast<engine::Button*>(c);
        if (!button) continue;
        for (const engine::ButtonBinding& binding : button->bindings) {
            // Without an argument in the script, a binding with any argument matches; "press A.b
            // 3" takes only a binding whose argument is 3.
            if (binding.call != call || (operation.argument && binding.argument != operation.argument)) continue;
            if (button->isActiveAndEnabled()) return *button;
            // Remembered to choose between the two messages below; the search goes on, as a later
            // control may be active.
            hidden = button;
        }
    }
    if (hidden) throw ScriptFailure("the control bound to " + Describe(operation) + " is not visible");
    throw ScriptFailure("no control is bound to " + Describe(operation));
}

// Finds the control whether it is visible or not; Press makes that check.
engine::Button& ScriptRunner::FindControl(const std::string& path) const {
    engine::GameObject* object = session_.engine().world().Find(path);
    if (!object) throw ScriptFailure("no object at " + path);
    auto* button = object->GetComponent<engine::Button>();
    if (!button) throw ScriptFailure(path + " is not a control");
    return *button;
}

void ScriptRunner::CheckVisible(engine::Button& control) const {
    const std::string name = control.gameObject().path();
    if (!control.isActiveAndEnabled()) throw ScriptFailure("the control " + name + " is not visible");
    const auto* rect = control.GetComponent<engine::RectTransform>();
    if (!rect) throw ScriptFailure("the control " + name + " has no place on screen");
    const engine::Vector2 centre = rect->ScreenRect().center();
    // The control must itself be what the UI finds at its centre, the point Press taps. Being
    // active isn't enough, since another element may lie on top.
    if (session_.engine().ui().ControlAt(centre) == &control) return;
    // Used just for the message, to name what is in the way.
    engine::Component* hit = session_.engine().ui().Raycast(centre);
    throw ScriptFailure("the control " + name + " is covered" +
                        (hit ? " by " + hit->gameObject().path() : std::string(" (nothing receives the tap)")));
}

void ScriptRunner::Write(const FieldPath& path, const ScriptValue& value) {
    const engine::TypeInfo* type = session_.engine().world().registry().Find(path.component);
    if (!type) throw ScriptFailure("no component type " + path.component);
    if (path.members.size() != 1) throw ScriptFailure("set takes Component.field");
    const engine::FieldInfo* field = type->FindField(path.members[0]);
    if (!field) throw ScriptFailure(path.component + " has no field " + path.members[0]);
    // A class-wide field belongs to no instance, so null is passed and no such component needs to
    // exist.
    engine::Component* component =
        field->classWide ? nullptr : &FieldReader::FindComponent(session_, path.component, path.instance);
    HarnessContext context(session_.engine().world());
    try {
        // Here `read` goes from the JSON value into the component's field, so this is the line
        // that changes the game's state.
        field->read(component, value.ToJson(), context);
    } catch (const engine::FieldError& e) {
        throw ScriptFailure(path.ToString() + ": " + e.message);
    }
}

// Checks the requests recorded since the previous window. If the first check, at tick 10, finds 4
// requests, all checks at tick 10 look at those 4. If 7 are recorded by a check at tick 20, the
// first 4 are dropped and the window is the remaining 3.
void ScriptRunner::Execute(const ExpectSoundCommand& command) {
    auto* backend = dynamic_cast<engine::NullAudioBackend*>(&session_.engine().audio().backend());
    if (!backend) throw ScriptFailure("sounds are only recorded in headless runs");
    const int64_t now = session_.engine().tickCount();
    // Several checks at the same tick share one window, so "expect sound A" doesn't use up what
    // "expect sound B" needs.
    if (now != soundWindowTick_) {
        // The last window has been read: only what came after it is kept.
        if (soundWindowTick_ >= 0) backend->DropRequests(soundWindowEnd_);
        // Taken after the drop, because the indexes shift with it. Requests made later in this
        // tick fall outside this window and count in the next one.
        soundWindowEnd_ = backend->requests().size();
        soundWindowTick_ = now;
    }
    const auto& requests = backend->requests();
    bool heard = false;
    for (std::size_t i = 0; i < soundWindowEnd_ && !heard; ++i) {
        heard = IsSoundRequest(requests[i]) && requests[i].clip == command.name;
    }
    // One test serves both forms: a sound that is missing though expected, and one that was heard
    // though it should not be.
    if (heard != command.requested) {
        throw ExpectationFailed(std::string(command.requested ? "expected sound " : "expected no sound ") +
                                command.name + (heard ? ", but it was requested" : ", but it was not requested"));
    }
}

}  // namespace app
