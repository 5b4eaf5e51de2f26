#pragma once

#include "engine/ui/Rect.h"

#include <optional>
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

// Where a test should touch to press a control, and how big it is: the
// rectangle, in reference pixels, of the visible button bound to `call`
// ("MenuController.LoadScene") with the argument, when one is given.
class ControlLocator {
public:
    static std::optional<engine::Rect> Find(const engine::Engine& engine, std::string_view call,
                                            std::optional<int> argument);
};

}  // namespace app
