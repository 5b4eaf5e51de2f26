#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Letterbox.h"
#include "platform/sdl/FingerIds.h"

#include <SDL.h>

#include <vector>

namespace engine {
class InputSystem;
}

namespace platform {

class Overlay;

// Turns SDL's events into the engine's input: the mouse's left button is
// touch 0, fingers are touches 1, 2, ... (see FingerIds), positions go
// through the letterbox to reference pixels; Escape and the Android back key
// are the back key (repeats ignored). While an overlay shows it gets the
// touches and the back key instead, and touches the game held are
// cancelled. F11 asks for fullscreen, closing the window for quitting.
class EventPump {
public:
    struct Outcome {
        bool quit = false;
        bool toggleFullscreen = false;
    };

    static constexpr int kMouseTouch = 0;

    // Before SDL's video starts: a finger is never also the mouse, nor the
    // mouse a finger.
    static void ConfigureHints();

    explicit EventPump(engine::InputSystem& input, std::vector<Overlay*> overlays = {});

    // In the units of the window's mouse events (points on a high-DPI screen).
    void SetWindowSize(int width, int height);
    // Handles every waiting SDL event.
    Outcome Poll();
    void Handle(const SDL_Event& event, Outcome& outcome);

private:
    Overlay* Capturing() const;
    void OnMouseButton(const SDL_MouseButtonEvent& button, bool down);
    void OnMouseMotion(const SDL_MouseMotionEvent& motion);
    void OnFinger(const SDL_TouchFingerEvent& finger);
    void OnKey(const SDL_KeyboardEvent& key, Outcome& outcome);
    void OnWindow(const SDL_WindowEvent& window, Outcome& outcome);
    void CancelGameTouches();
    engine::Vector2 FromWindow(int x, int y) const;
    void NoteFingerPosition(int id, engine::Vector2 position);

    engine::InputSystem& input_;
    std::vector<Overlay*> overlays_;
    engine::Letterbox letterbox_;
    FingerIds fingers_;
    std::vector<engine::Vector2> fingerPositions_;  // by touch id, for cancelling
    bool mouseHeld_ = false;                        // touch 0 is down in the game
    engine::Vector2 mousePosition_;
};

}  // namespace platform
