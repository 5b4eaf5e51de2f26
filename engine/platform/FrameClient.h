#pragma once

namespace engine {

// What a display's frame loop calls once a frame: the ticks real time has
// due and the frame's drawing. It never waits: a browser's frame loop cannot.
class FrameClient {
public:
    virtual ~FrameClient() = default;

    // False once the run is over; the loop then stops.
    virtual bool Frame() = 0;
    // The display is back after being away (minimised, hidden, or it lost
    // the focus): the time away is not the game's, so nothing catches up.
    virtual void Resume() = 0;
};

}  // namespace engine
