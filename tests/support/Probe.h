/*
 * Provides a component that makes the order of engine callbacks visible as text. Hooks, pings and
 * routine ticks append to one static log, so lines from several probes interleave in the order
 * they happened and are told apart by label. The log outlives each probe and world, so lines stay
 * until a test takes or clears them.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Records every hook it receives as "label.Hook" in one shared log, and runs
// optional actions from its hooks, so tests can see the engine's order.
class Probe : public engine::Component {
public:
    static inline std::vector<std::string> log;

    // Takes the log, keeping only the lines of one hook ("Start").
    static std::vector<std::string> TakeHook(const std::string& hook) {
        std::vector<std::string> lines;
        for (std::string& line : std::exchange(log, {})) {
            // The whole log is emptied, so lines of other hooks are lost. The match is on the
            // ending: "Ping" keeps "a.Ping" but not "a.PingWith3".
            if (line.ends_with("." + hook)) lines.push_back(std::move(line));
        }
        return lines;
    }

    std::string label = "probe";
    engine::ObjectRef<engine::GameObject> other;
    int pings = 0;
    int lastArgument = -1;
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onPing;
    std::function<void(Probe&, engine::Collider2D&)> onTrigger;

    static void Register(engine::TypeBuilder<Probe>& t) {
        t.field("label", &Probe::label)
            .field("other", &Probe::other)
            .state("pings", &Probe::pings)
            .op("Ping", &Probe::Ping)
            .op("PingWith", &Probe::PingWith)
            .routine("CountTicks", &Probe::CountTicks);
    }

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { log.push_back(label + ".OnEnable"); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void OnDisable() override { log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { log.push_back(label + ".OnDestroy"); }
    void OnTriggerEnter2D(engine::Collider2D& collider) override {
        log.push_back(label + ".OnTriggerEnter2D");
        if (onTrigger) onTrigger(*this, collider);
    }

    void Ping() {
        ++pings;
        Note("Ping", onPing);
    }
    void PingWith(int argument) {
        lastArgument = argument;
        log.push_back(label + ".PingWith" + std::to_string(argument));
    }
    engine::Routine CountTicks();

private:
    // Logs before acting, so whatever the action triggers appears after this hook's own line. An
    // empty action is skipped, since calling one would throw.
    void Note(const char* hook, const std::function<void(Probe&)>& action) {
        log.push_back(label + "." + hook);
        if (action) action(*this);
    }
};

// Logs once before the first wait, then again after each wait of a sixtieth of a second. The loop
// has no exit, so it can only be ended from outside.
inline engine::Routine Probe::CountTicks() {
    for (;;) {
        log.push_back(label + ".Tick");
        co_await engine::WaitForSeconds{1.0f / 60.0f};
    }
}

}  // namespace testing_support
