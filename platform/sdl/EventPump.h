#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Letterbox.h"
#include "engine/input/TouchIds.h"
#include "platform/sdl/WindowPresence.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace engine {
class InputSystem;
}

namespace platform {

class Overlay;
class SdlClock;

// Turns SDL's events into the engine's input, each dated with its SDL
// timestamp so it reaches the tick it belongs to: the mouse's left button is
// touch 0, fingers are touches 1, 2, ... (see engine::TouchIds), positions go
// through the letterbox to reference pixels; Escape and the Android back key
// are the back key, P the pause key. Up/W and Down/S flick, Space and Enter
// tap (see KeyboardTouches). Key repeats are ignored. While an overlay shows
// it gets the touches and the back key instead, and touches the game held
// are cancelled. F11 asks for fullscreen, closing the window for quitting;
// the pump also follows whether the player is away from the window.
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

    EventPump(engine::InputSystem& input, const SdlClock& clock, std::vector<Overlay*> overlays = {});

    // In the units of the window's mouse events (points on a high-DPI screen).
    void SetWindowSize(int width, int height);
    // Handles every waiting SDL event.
    Outcome Poll();
    void Handle(const SDL_Event& event, Outcome& outcome);
    bool away() const { return presence_.away(); }

private:
    Overlay* Capturing() const;
    void OnMouseButton(const SDL_MouseButtonEvent& button, bool down);
    void OnMouseMotion(const SDL_MouseMotionEvent& motion);
    void OnFinger(const SDL_TouchFingerEvent& finger);
    void OnKey(const SDL_KeyboardEvent& key, Outcome& outcome);
    void OnGameKey(SDL_Keycode key, double time);
    void OnWindow(const SDL_WindowEvent& window, Outcome& outcome);
    void CancelGameTouches(double time);
    double Stamp(uint32_t timestamp) const;
    engine::Vector2 FromWindow(int x, int y) const;
    void NoteFingerPosition(int id, engine::Vector2 position);

    engine::InputSystem& input_;
    const SdlClock& clock_;
    std::vector<Overlay*> overlays_;
    WindowPresence presence_;
    engine::Letterbox letterbox_;
    // SDL's fingers, by device and finger.
    engine::TouchIds<std::pair<SDL_TouchID, SDL_FingerID>> fingers_;
    std::vector<engine::Vector2> fingerPositions_;  // by touch id, for cancelling
    bool mouseHeld_ = false;                        // touch 0 is down in the game
    engine::Vector2 mousePosition_;
};

}  // namespace platform
