#pragma once

#include "app/ScriptValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// A value reached from a component: "MenuController#1.perRoundText.activeInHierarchy"
// is component "MenuController", instance 1, members {"perRoundText", "activeInHierarchy"}.
struct FieldPath {
    std::string component;
    int instance = 0;  // the K-th such component in creation order, from 0
    std::vector<std::string> members;

    // "Name.a.b", or "Name#K.a.b" past the first instance.
    std::string ToString() const;
    bool operator==(const FieldPath&) const = default;
};

// An operation of a component, "SceneController.LoadScene" with an optional
// whole-number argument.
struct OperationRef {
    std::string component;
    int instance = 0;
    std::string operation;
    std::optional<int> argument;

    // "Name.Operation", or "Name#K.Operation"; the argument is not part of it.
    std::string ToString() const;
    bool operator==(const OperationRef&) const = default;
};

enum class TouchAction { Down, Move, Up, Cancel };
enum class AdResult { Finished, Skipped, Failed };
enum class ShareResult { Ok, Cancel, Error };

// Run until this absolute tick.
struct TickCommand {
    int64_t tick = 0;
    bool operator==(const TickCommand&) const = default;
};

// Run for round(seconds x 60) ticks of unscaled time.
struct WaitCommand {
    double seconds = 0.0;
    int64_t ticks = 0;
    bool operator==(const WaitCommand&) const = default;
};

struct LoadCommand {
    int scene = 0;
    bool operator==(const LoadCommand&) const = default;
};

// A touch event in reference pixels; it takes effect in the next tick.
struct TouchCommand {
    int id = 0;
    TouchAction action = TouchAction::Down;
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const TouchCommand&) const = default;
};

struct BackKeyCommand {
    bool operator==(const BackKeyCommand&) const = default;
};

// Tap the visible control bound to this operation (and argument, if given).
struct PressOperationCommand {
    OperationRef operation;
    bool operator==(const PressOperationCommand&) const = default;
};

// Tap the control at this object path, "/Canvas/Menu/Play".
struct PressPathCommand {
    std::string path;
    bool operator==(const PressPathCommand&) const = default;
};

struct CallCommand {
    OperationRef operation;
    bool operator==(const CallCommand&) const = default;
};

struct AdReadyCommand {
    bool ready = true;
    bool operator==(const AdReadyCommand&) const = default;
};

struct AdResultCommand {
    AdResult result = AdResult::Finished;
    bool operator==(const AdResultCommand&) const = default;
};

struct ShareResultCommand {
    ShareResult result = ShareResult::Ok;
    bool operator==(const ShareResultCommand&) const = default;
};

struct GetCommand {
    FieldPath field;
    bool operator==(const GetCommand&) const = default;
};

struct SetCommand {
    FieldPath field;
    ScriptValue value;
    bool operator==(const SetCommand&) const = default;
};

struct PrefsCommand {
    bool operator==(const PrefsCommand&) const = default;
};

struct ExpectCommand {
    FieldPath field;
    CompareOp op = CompareOp::Equal;
    ScriptValue value;
    bool operator==(const ExpectCommand&) const = default;
};

// "expect sound NAME" (requested = true) or "expect no sound NAME".
struct ExpectSoundCommand {
    std::string name;
    bool requested = true;
    bool operator==(const ExpectSoundCommand&) const = default;
};

using ScriptAction =
    std::variant<TickCommand, WaitCommand, LoadCommand, TouchCommand, BackKeyCommand, PressOperationCommand,
                 PressPathCommand, CallCommand, AdReadyCommand, AdResultCommand, ShareResultCommand, GetCommand,
                 SetCommand, PrefsCommand, ExpectCommand, ExpectSoundCommand>;

// One line of a script: what to do, where it was written, and its text
// (without the comment) for messages about it while the script runs.
struct ScriptCommand {
    int line = 0;
    std::string text;
    ScriptAction action;
};

}  // namespace app
