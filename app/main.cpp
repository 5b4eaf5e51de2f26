#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/Playtest.h"
#if SKYQUILL_HAS_PLATFORM
#include "app/WindowedRun.h"
#endif

#include <cstdlib>
#include <iostream>

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

int RunWindowed(const app::Options& options) {
    if (!HasDisplay()) {
        std::cerr << "skyquill: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "The game plays in a window; to run it without one, use --headless (see --help).\n";
        return app::kExitBadInput;
    }
#if SKYQUILL_HAS_PLATFORM
    return app::RunWindowed(options, std::cerr);
#else
    (void)options;
    std::cerr << "skyquill: this build has no desktop window yet; run it with --headless (see --help).\n";
    return app::kExitBadInput;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = app::CommandLine::Parse(argc, argv);
    if (!parsed) {
        std::cerr << parsed.error() << "\n";
        return app::kExitBadInput;
    }
    const app::Options& options = parsed.value();
    if (options.help) {
        std::cout << app::CommandLine::UsageText();
        return app::kExitOk;
    }
    if (options.playtest) {
        app::Playtest::Measure(std::cout);
        return app::kExitOk;
    }
    if (!options.headless) return RunWindowed(options);
    return app::RunHeadless(options, std::cout, std::cerr);
}
