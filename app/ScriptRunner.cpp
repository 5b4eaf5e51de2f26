#include "app/ScriptRunner.h"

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

bool IsSoundRequest(const engine::AudioRequest& r) {
    return r.kind == engine::AudioRequest::Play || r.kind == engine::AudioRequest::OneShot;
}

std::string Describe(const OperationRef& op) {
    return op.ToString() + (op.argument ? " " + std::to_string(*op.argument) : "");
}

}  // namespace

void ScriptRunner::Run(const Script& script) {
    for (const ScriptCommand& command : script.commands()) {
        if (session_.quitRequested()) return;
        try {
            Execute(command.action);
        } catch (const ExpectationFailed& e) {
            throw ExpectationFailed(script.Where(command) + ": " + e.what());
        } catch (const ScriptFailure& e) {
            throw ScriptFailure(script.Where(command) + ": " + e.what());
        }
    }
}

void ScriptRunner::RunUntil(int64_t tick) {
    while (session_.engine().tickCount() < tick && !session_.quitRequested()) session_.Tick();
}

void ScriptRunner::Execute(const ScriptAction& action) {
    engine::Engine& engine = session_.engine();
    engine::RunServices& services = session_.services();
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, TickCommand>) {
                if (c.tick < engine.tickCount()) {
                    throw ScriptFailure("tick " + std::to_string(c.tick) + " has passed: the run is at tick " +
                                        std::to_string(engine.tickCount()));
                }
                RunUntil(c.tick);
            } else if constexpr (std::is_same_v<T, WaitCommand>) {
                RunUntil(engine.tickCount() + c.ticks);
            } else if constexpr (std::is_same_v<T, LoadCommand>) {
                engine.world().RequestSceneLoad(c.scene);
            } else if constexpr (std::is_same_v<T, TouchCommand>) {
                const engine::Vector2 at{c.x, c.y};
                switch (c.action) {
                    case TouchAction::Down: engine.input().QueueTouchDown(c.id, at); break;
                    case TouchAction::Move: engine.input().QueueTouchMove(c.id, at); break;
                    case TouchAction::Up: engine.input().QueueTouchUp(c.id, at); break;
                    case TouchAction::Cancel: engine.input().QueueTouchCancel(c.id, at); break;
                }
            } else if constexpr (std::is_same_v<T, BackKeyCommand>) {
                engine.input().QueueBackKey();
            } else if constexpr (std::is_same_v<T, PressOperationCommand>) {
                Press(FindControl(c.operation));
            } else if constexpr (std::is_same_v<T, PressPathCommand>) {
                Press(FindControl(c.path));
            } else if constexpr (std::is_same_v<T, CallCommand>) {
                engine::Component& target = FindComponent(c.operation.component, c.operation.instance);
                const engine::OperationInfo* op =
                    target.typeInfo()->FindOperation(c.operation.operation, c.operation.argument.has_value());
                if (!op || op->takesInt != c.operation.argument.has_value()) {
                    throw ScriptFailure("no operation " + Describe(c.operation));
                }
                op->call(target, c.operation.argument.value_or(0));
            } else if constexpr (std::is_same_v<T, AdReadyCommand>) {
                ScriptedAds(services).SetReady(c.ready);
            } else if constexpr (std::is_same_v<T, AdResultCommand>) {
                ScriptedAds(services).SetNextResult(c.result == AdResult::Finished  ? engine::ShowResult::Finished
                                                    : c.result == AdResult::Skipped ? engine::ShowResult::Skipped
                                                                                    : engine::ShowResult::Failed);
            } else if constexpr (std::is_same_v<T, ShareResultCommand>) {
                engine::ShareResult result;
                result.cancelled = c.result == ShareResult::Cancel;
                if (c.result == ShareResult::Error) result.error = "the share failed";
                ScriptedSocial(services).SetNextResult(result);
            } else if constexpr (std::is_same_v<T, GetCommand>) {
                const nlohmann::json value = Read(c.field);
                out_ << c.field.ToString() << " = " << JsonText(value) << "\n";
                services.trace().Write({{"get", c.field.ToString()}, {"value", value}});
            } else if constexpr (std::is_same_v<T, SetCommand>) {
                Write(c.field, c.value);
            } else if constexpr (std::is_same_v<T, PrefsCommand>) {
                const nlohmann::json all = services.prefs().all();
                out_ << "prefs = " << JsonText(all) << "\n";
                services.trace().Write({{"prefs", all}});
            } else if constexpr (std::is_same_v<T, ExpectCommand>) {
                const nlohmann::json seen = Read(c.field);
                if (!Compare(seen, c.op, c.value)) {
                    throw ExpectationFailed("expected " + c.field.ToString() + " " +
                                            std::string(CompareOpSymbol(c.op)) + " " + c.value.ToString() + ", saw " +
                                            JsonText(seen));
                }
            } else if constexpr (std::is_same_v<T, ExpectSoundCommand>) {
                ExpectSound(c);
            }
        },
        action);
}

void ScriptRunner::Press(engine::Button& control) {
    CheckVisible(control);
    engine::Engine& engine = session_.engine();
    const engine::Vector2 centre = control.GetComponent<engine::RectTransform>()->ScreenRect().center();
    engine.input().QueueTouchDown(kPressTouchId, centre);
    session_.Tick();
    engine.input().QueueTouchUp(kPressTouchId, centre);
    session_.Tick();
}

engine::Button& ScriptRunner::FindControl(const OperationRef& operation) const {
    const std::string call = operation.component + "." + operation.operation;
    engine::Button* hidden = nullptr;
    for (engine::Component* c : session_.engine().world().components()) {
        auto* button = dynamic_cast<engine::Button*>(c);
        if (!button) continue;
        for (const engine::ButtonBinding& binding : button->bindings) {
            if (binding.call != call || (operation.argument && binding.argument != operation.argument)) continue;
            if (button->isActiveAndEnabled()) return *button;
            hidden = button;
        }
    }
    if (hidden) throw ScriptFailure("the control bound to " + Describe(operation) + " is not visible");
    throw ScriptFailure("no control is bound to " + Describe(operation));
}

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
    if (session_.engine().ui().ControlAt(centre) == &control) return;
    engine::Component* hit = session_.engine().ui().Raycast(centre);
    throw ScriptFailure("the control " + name + " is covered" +
                        (hit ? " by " + hit->gameObject().path() : std::string(" (nothing receives the tap)")));
}

engine::Component& ScriptRunner::FindComponent(const std::string& type, int instance) const {
    int seen = 0;
    for (engine::Component* c : session_.engine().world().components()) {
        if (c->isDestroyed() || !c->typeInfo() || c->typeInfo()->name != type) continue;
        if (seen++ == instance) return *c;
    }
    throw ScriptFailure("no component " + type + (instance ? "#" + std::to_string(instance) : std::string{}));
}

nlohmann::json ScriptRunner::Read(const FieldPath& path) const {
    const engine::TypeInfo* type = session_.engine().world().registry().Find(path.component);
    if (!type) throw ScriptFailure("no component type " + path.component);
    std::size_t next = 0;
    const engine::FieldInfo* field = path.members.empty() ? nullptr : type->FindField(path.members[0]);
    engine::Component* component = nullptr;
    if (!field || !field->classWide) component = &FindComponent(path.component, path.instance);
    engine::GameObject* object = nullptr;
    nlohmann::json value;
    if (field) {
        value = field->write(component);
        object = field->target(component);
        next = 1;
    } else if (!path.members.empty() && path.members[0] != "position" && path.members[0] != "activeInHierarchy") {
        throw ScriptFailure(path.component + " has no field " + path.members[0]);
    } else {
        object = &component->gameObject();
        value = object->activeSelf();
    }
    for (; next < path.members.size(); ++next) {
        const std::string& member = path.members[next];
        if (!object) throw ScriptFailure(path.ToString() + ": nothing to read " + member + " from");
        if (member == "activeInHierarchy") {
            value = object->activeInHierarchy();
        } else if (member == "position") {
            const engine::Vector3 p = object->transform().position();
            value = nlohmann::json::array({p.x, p.y});
        } else {
            throw ScriptFailure(path.ToString() + ": unknown member " + member);
        }
    }
    return value;
}

void ScriptRunner::Write(const FieldPath& path, const ScriptValue& value) {
    const engine::TypeInfo* type = session_.engine().world().registry().Find(path.component);
    if (!type) throw ScriptFailure("no component type " + path.component);
    if (path.members.size() != 1) throw ScriptFailure("set takes Component.field");
    const engine::FieldInfo* field = type->FindField(path.members[0]);
    if (!field) throw ScriptFailure(path.component + " has no field " + path.members[0]);
    engine::Component* component = field->classWide ? nullptr : &FindComponent(path.component, path.instance);
    HarnessContext context(session_.engine().world());
    try {
        field->read(component, value.ToJson(), context);
    } catch (const engine::FieldError& e) {
        throw ScriptFailure(path.ToString() + ": " + e.message);
    }
}

void ScriptRunner::ExpectSound(const ExpectSoundCommand& command) {
    auto* backend = dynamic_cast<engine::NullAudioBackend*>(&session_.engine().audio().backend());
    if (!backend) throw ScriptFailure("sounds are only recorded in headless runs");
    const int64_t now = session_.engine().tickCount();
    if (now != soundWindowTick_) {
        // The last window has been read: only what came after it is kept.
        if (soundWindowTick_ >= 0) backend->DropRequests(soundWindowEnd_);
        soundWindowEnd_ = backend->requests().size();
        soundWindowTick_ = now;
    }
    const auto& requests = backend->requests();
    bool heard = false;
    for (std::size_t i = 0; i < soundWindowEnd_ && !heard; ++i) {
        heard = IsSoundRequest(requests[i]) && requests[i].clip == command.name;
    }
    if (heard != command.requested) {
        throw ExpectationFailed(std::string(command.requested ? "expected sound " : "expected no sound ") +
                                command.name + (heard ? ", but it was requested" : ", but it was not requested"));
    }
}

}  // namespace app
