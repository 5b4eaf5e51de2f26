#pragma once

#include "app/CommandLine.h"

#include <iosfwd>

namespace engine {
class PictureWriter;
}

namespace app {

// Exit codes of a run.
// 3: the run ended but an output (the preferences, a trace, a screenshot)
// could not be written (what was lost and why is on stderr).
enum ExitCode { kExitOk = 0, kExitExpectFailed = 1, kExitBadInput = 2, kExitNotSaved = 3 };

// A run without a display: the script (or --ticks) drives the game; the end
// of the script and a quit by the game save the preferences. --screenshot's
// pictures are drawn by `pictures`.
int RunHeadless(const Options& options, engine::PictureWriter& pictures, std::ostream& out, std::ostream& err);

}  // namespace app
