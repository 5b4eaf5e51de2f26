#pragma once

namespace engine {
class PageClient;
}

namespace platform {

class WebDisplay;
class WebSocialClient;

// Where the functions the page calls into the module go (PageCalls.cpp):
// touches, mouse, back key, size and visibility to the canvas's display;
// the save, the reload of the preferences, get, locate and the run recorded
// so far to the game; how a share ended to the share client. A call that comes before its receiver
// is there does nothing (locate and get answer that the game has not started).
class PageCalls {
public:
    // The game the page's calls reach from now on (it outlives them).
    static void Serve(engine::PageClient& client);
    // Where the page's answers to shares go (it outlives them).
    static void ServeShares(WebSocialClient& social);
    // The display opened on the canvas, while it lives.
    static void Attach(WebDisplay& display);
    static void Detach(WebDisplay& display);
};

}  // namespace platform
