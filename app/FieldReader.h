#pragma once

#include "app/ScriptCommand.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class Component;
}  // namespace engine

namespace app {

class Session;

// Reads what a harness path names, "MenuController#1.perRoundText.activeInHierarchy",
// as the typed value `get` prints: a number, true or false, a text, null or a
// list. A label reads as its text, an object as its active flag, a list as its
// length; after a field that names an object come `.activeInHierarchy` and
// `.position` ([x, y]). Needs no script running, so the page's harness can read
// through it too.
class FieldReader {
public:
    // Why a path names nothing: "no component type Nope", "Text has no field nope".
    struct ReadError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Throws ReadError.
    static nlohmann::json Read(Session& session, const FieldPath& path);
    // The path as text, "Component.field[.sub]"; one that does not parse is a ReadError too.
    static nlohmann::json Read(Session& session, std::string_view path);
    // The live component `type`#`instance`, counted in creation order. Throws ReadError.
    static engine::Component& FindComponent(Session& session, const std::string& type, int instance);
};

}  // namespace app
