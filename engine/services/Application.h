#pragma once

#include "engine/runtime/Engine.h"
#include "engine/services/AppServices.h"

#include <string>

namespace engine {

// Leaving the game, opening an address and the debug log, on the current engine.
struct Application {
    static void Quit() { Engine::current().services().Quit(); }
    static void OpenURL(const std::string& url) { Engine::current().services().OpenURL(url); }
};

struct Debug {
    static void Log(const std::string& line) { Engine::current().services().Log(line); }
};

}  // namespace engine
