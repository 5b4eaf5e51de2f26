#pragma once

namespace engine {
class PageClient;
}

namespace platform {

class WebDisplay;

// Where the functions the page calls into the module go (PageCalls.cpp):
// touches, mouse, back key, size and visibility to the canvas's display;
// the save, the reload of the preferences, get and locate to the game. A call that comes before either is
// there does nothing (locate and get answer that the game has not started).
class PageCalls {
public:
    // The game the page's calls reach from now on (it outlives them).
    static void Serve(engine::PageClient& client);
    // The display opened on the canvas, while it lives.
    static void Attach(WebDisplay& display);
    static void Detach(WebDisplay& display);
};

}  // namespace platform
