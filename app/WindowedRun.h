#pragma once

#include "app/CommandLine.h"

#include <iosfwd>

namespace app {

// The game in a desktop window: fixed 1/60 s ticks whatever the display's
// rate, one draw per display frame, sound through SDL_mixer, the desktop
// advertisement card and share dialog. Closing the window or a quit by the
// game is an orderly exit: the preferences are saved and the result is 0.
// A bad data file, or no window, gives 2 and a message on `err`.
// --screenshot FILE.png saves the window's picture at --at-tick N, or as the
// window closes; --fps shows the tick and draw times.
int RunWindowed(const Options& options, std::ostream& err);

}  // namespace app
