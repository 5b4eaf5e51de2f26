#pragma once

#include "engine/services/AppServices.h"

#include <string>

namespace engine {

// Leaving the game, opening an address and the debug log, on the current world.
struct Application {
    static void Quit() { AppServices::current().Quit(); }
    static void OpenURL(const std::string& url) { AppServices::current().OpenURL(url); }
};

struct Debug {
    static void Log(const std::string& line) { AppServices::current().Log(line); }
};

}  // namespace engine
