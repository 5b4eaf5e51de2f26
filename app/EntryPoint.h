#pragma once

#include "app/CommandLine.h"

#include <functional>

namespace app {

// What every program of the game does with its command line before it
// plays: a bad line is refused (kExitBadInput), --help, --version and
// --playtest are answered; anything else goes to `play`, whose result is the exit code.
int RunCommandLine(int argc, char** argv, const std::function<int(Options&)>& play);

}  // namespace app
