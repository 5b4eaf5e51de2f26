#pragma once

#include "engine/core/Vector2.h"

#include <optional>
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

// Where a test should touch to press a control: the centre, in reference
// pixels, of the visible button bound to `call` ("MenuController.LoadScene")
// with the argument, when one is given.
class ControlLocator {
public:
    static std::optional<engine::Vector2> Find(const engine::Engine& engine, std::string_view call,
                                               std::optional<int> argument);
};

}  // namespace app
