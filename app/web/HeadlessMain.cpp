// The browser build's proof that the engine and the game run as
// WebAssembly: the headless runner under node, with the assets embedded at
// /assets and the desktop's command line (--headless is implied).
//   node skyquill_headless.js [--scene N] [--ticks T] [--seed K] [--script FILE] [--trace -] ...

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/Playtest.h"
#include "platform/web/NoPictureWriter.h"

#include <iostream>

int main(int argc, char** argv) {
    auto parsed = app::CommandLine::Parse(argc, argv);
    if (!parsed) {
        std::cerr << parsed.error() << "\n";
        return app::kExitBadInput;
    }
    app::Options& options = parsed.value();
    if (options.help) {
        std::cout << app::CommandLine::UsageText();
        return app::kExitOk;
    }
    if (options.playtest) {
        app::Playtest::Measure(std::cout);
        return app::kExitOk;
    }
    options.headless = true;
    platform::NoPictureWriter pictures;
    return app::RunHeadless(options, pictures, std::cout, std::cerr);
}
