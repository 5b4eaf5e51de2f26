#include "app/EntryPoint.h"

#include "app/HeadlessRun.h"
#include "app/Playtest.h"

#include <iostream>

namespace app {

int RunCommandLine(int argc, char** argv, const std::function<int(Options&)>& play) {
    auto parsed = CommandLine::Parse(argc, argv);
    if (!parsed) {
        std::cerr << parsed.error() << "\n";
        return kExitBadInput;
    }
    Options& options = parsed.value();
    if (options.help) {
        std::cout << CommandLine::UsageText();
        return kExitOk;
    }
    if (options.playtest) {
        Playtest::Measure(std::cout);
        return kExitOk;
    }
    return play(options);
}

}  // namespace app
