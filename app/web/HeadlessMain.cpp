// The desktop's headless runner as WebAssembly under node, with its command
// line (--headless is implied) and the host's files through node:
//   node skyquill_headless.js --script FILE --trace FILE --seed N --scene N --autoplay --ticks N
//   node skyquill_headless.js --record FILE ... | --replay FILE

#include "app/EntryPoint.h"
#include "app/HeadlessRun.h"
#include "platform/web/NoPictureWriter.h"

#include <iostream>

int main(int argc, char** argv) {
    return app::RunCommandLine(argc, argv, [](app::Options& options) {
        options.headless = true;
        // The module's own folder is not the repository's: name it as the desktop does.
        if (!options.assets) options.assets = SKYQUILL_SOURCE_ASSETS;
        platform::NoPictureWriter pictures;
        return app::RunHeadless(options, pictures, std::cout, std::cerr);
    });
}
