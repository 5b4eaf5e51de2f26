/*
 * Launches the game and returns what Finish gives, or kExitBadInput when no Boot came back.
 */
#include "app/WindowedRun.h"

#include "app/Boot.h"
#include "app/HeadlessRun.h"

#include <memory>

namespace app {

int RunWindowed(engine::Platform& platform, const Options& options, std::ostream& err) {
    const std::unique_ptr<Boot> boot = Boot::Launch(platform, options, err);
    return boot ? boot->Finish() : kExitBadInput;
}

}  // namespace app
