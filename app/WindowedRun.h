#pragma once

#include "app/CommandLine.h"

#include <iosfwd>

namespace engine {
class Platform;
}

namespace app {

// The game on a platform's display (see Boot), run to its end: fixed 1/60 s
// ticks whatever the display's rate, one draw per display frame, the platform's sound,
// advertisement card and share dialog. Closing the window or a quit by the
// game is an orderly exit: the preferences are saved and the result is 0.
// A bad data file, or no display, gives 2 and a message on `err`.
// --screenshot FILE.png saves the display's picture at --at-tick N, or as the
// run ends; --fps shows the tick and draw times.
int RunWindowed(engine::Platform& platform, const Options& options, std::ostream& err);

}  // namespace app
