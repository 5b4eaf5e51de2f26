/*
 * Parses the command line, answers some requests itself and hands the rest to the caller's `play`.
 * The order of the tests decides between flags given together: --help wins over --version, and
 * --version over --playtest.
 */
#include "app/EntryPoint.h"

#include "app/AssetsLocator.h"
#include "app/HeadlessRun.h"
#include "app/Playtest.h"
#include "app/VersionText.h"

#include <iostream>
#include <stdexcept>

namespace app {

namespace {

int PrintVersion(const Options& options) {
    // A runtime_error from finding the assets or building the text becomes a message and an exit
    // code.
    try {
        std::cout << VersionText::Of(AssetsLocator::Find(options.assets));
        return kExitOk;
    } catch (const std::runtime_error& e) {
        std::cerr << "skyquill: " << e.what() << "\n";
        return kExitBadInput;
    }
}

}  // namespace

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
    if (options.version) return PrintVersion(options);
    if (options.playtest) {
        Playtest::Measure(std::cout);
        return kExitOk;
    }
    return play(options);
}

}  // namespace app
