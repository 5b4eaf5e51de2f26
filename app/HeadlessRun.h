#pragma once

#include "app/CommandLine.h"

#include <iosfwd>

namespace engine {
class PictureWriter;
class SpeakerRecorder;
}  // namespace engine

namespace app {

// Exit codes of a run.
// 3: the run ended but an output (the preferences, a trace, a screenshot, the sound)
// could not be written (what was lost and why is on stderr).
enum ExitCode { kExitOk = 0, kExitExpectFailed = 1, kExitBadInput = 2, kExitNotSaved = 3 };

// A run without a display: the script (or --ticks) drives the game; the end
// of the script and a quit by the game save the preferences. --screenshot's
// pictures are drawn by `pictures`, and --sound-out's file is mixed by
// `sound` (a build without one refuses the flag).
int RunHeadless(const Options& options, engine::PictureWriter& pictures, std::ostream& out, std::ostream& err,
                engine::SpeakerRecorder* sound = nullptr);

}  // namespace app
