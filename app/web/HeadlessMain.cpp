// The browser build's proof that the engine and the game run as
// WebAssembly: the headless runner under node, with the assets embedded at
// /assets and the desktop's command line (--headless is implied).
//   node skyquill_headless.js [--scene N] [--ticks T] [--seed K] [--script FILE] [--trace -] ...

#include "app/EntryPoint.h"
#include "app/HeadlessRun.h"
#include "platform/web/NoPictureWriter.h"

#include <iostream>

int main(int argc, char** argv) {
    return app::RunCommandLine(argc, argv, [](app::Options& options) {
        options.headless = true;
        platform::NoPictureWriter pictures;
        return app::RunHeadless(options, pictures, std::cout, std::cerr);
    });
}
