/*
 * Drains SDL's waiting events and sends each to the game's input queue, to the overlay that is
 * showing, or into the Outcome flags that Poll returns. Mouse and finger positions first pass
 * through letterbox_, which only SetWindowSize changes, so the window size must be known before
 * they map correctly. The touches the game holds are remembered with their last positions, so they
 * can be cancelled when an overlay or a focus loss takes them away.
 */
#include "platform/sdl/EventPump.h"

#include "engine/input/InputSystem.h"
#include "platform/common/Overlay.h"
#include "platform/sdl/KeyboardTouches.h"
#include "platform/sdl/SdlClock.h"

namespace platform {

namespace {

bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

}  // namespace

void EventPump::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // OnFinger has no test for fingers made up from the mouse, so without this hint one click
    // could arrive both as touch 0 and as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// The input, the clock and the overlays are kept by reference or raw pointer, so they must outlive
// the pump.
EventPump::EventPump(engine::InputSystem& input, const SdlClock& clock, std::vector<Overlay*> overlays)
    : input_(input), clock_(clock), overlays_(std::move(overlays)) {}

void EventPump::SetWindowSize(int width, int height) { letterbox_ = engine::Letterbox::Fit(width, height); }

EventPump::Outcome EventPump::Poll() {
    Outcome outcome;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event, outcome);
    // An overlay that opened since the last frame takes over touches the game held.
    if (Capturing()) CancelGameTouches(clock_.Seconds());
    return outcome;
}

// Flags in outcome are only ever set, never reset, so one Outcome can gather a whole run of
// events.
void EventPump::Handle(const SDL_Event& event, Outcome& outcome) {
    switch (event.type) {
        case SDL_QUIT: outcome.quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN); break;
        case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(event.tfinger); break;
        case SDL_KEYDOWN: OnKey(event.key, outcome); break;
        case SDL_WINDOWEVENT: OnWindow(event.window, outcome); break;
        default: break;
    }
}

// The first showing overlay in constructor order wins. Handlers ask again for each event, so an
// overlay opened by one event already gets the next.
Overlay* EventPump::Capturing() const {
    for (Overlay* overlay : overlays_) {
        if (overlay->IsShowing()) return overlay;
    }
    return nullptr;
}

// Mouse events SDL makes up from fingers are skipped: the finger itself comes too.
void EventPump::OnMouseButton(const SDL_MouseButtonEvent& button, bool down) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    const engine::Vector2 position = FromWindow(button.x, button.y);
    const double time = Stamp(button.timestamp);
    if (Overlay* overlay = Capturing()) {
        CancelGameTouches(time);
        down ? overlay->PointerDown(position) : overlay->PointerUp(position);
        return;
    }
    mousePosition_ = position;
    if (down) {
        input_.QueueTouchDown(kMouseTouch, position, time);
        mouseHeld_ = true;
    } else if (mouseHeld_) {
        // The release goes on only if the game still holds the press. One that began on an
        // overlay, or was cancelled meanwhile, ends here silently.
        input_.QueueTouchUp(kMouseTouch, position, time);
        mouseHeld_ = false;
    }
}

void EventPump::OnMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    const engine::Vector2 position = FromWindow(motion.x, motion.y);
    const double time = Stamp(motion.timestamp);
    mousePosition_ = position;
    if (mouseHeld_) {
        input_.QueueTouchMove(kMouseTouch, position, time);
    } else {
        input_.QueuePointerMove(position, time);
    }
}

void EventPump::OnFinger(const SDL_TouchFingerEvent& finger) {
    const engine::Vector2 position = letterbox_.NormalizedToReference({finger.x, finger.y});
    const double time = Stamp(finger.timestamp);
    if (Overlay* overlay = Capturing()) {
        CancelGameTouches(time);
        // Overlays get presses and releases only; finger motion is dropped while one shows.
        if (finger.type == SDL_FINGERDOWN) overlay->PointerDown(position);
        if (finger.type == SDL_FINGERUP) overlay->PointerUp(position);
        return;
    }
    if (finger.type == SDL_FINGERDOWN) {
        const int id = fingers_.Acquire({finger.touchId, finger.fingerId});
        NoteFingerPosition(id, position);
        input_.QueueTouchDown(id, position, time);
        return;
    }
    // A finger the game never saw go down (it went down on an overlay) is not the game's.
    const int id = fingers_.Find({finger.touchId, finger.fingerId});
    // This also drops the rest of a cancelled touch, since CancelGameTouches forgets the fingers
    // still on the screen.
    if (id < 0) return;
    NoteFingerPosition(id, position);
    if (finger.type == SDL_FINGERMOTION) {
        input_.QueueTouchMove(id, position, time);
    } else {
        input_.QueueTouchUp(id, position, time);
        // Forgotten once its up is queued, or a later CancelGameTouches would cancel a touch that
        // has already ended.
        fingers_.Release({finger.touchId, finger.fingerId});
    }
}

void EventPump::OnKey(const SDL_KeyboardEvent& key, Outcome& outcome) {
    // Otherwise a held arrow key would queue a flick per repeat, and a held F11 would keep asking
    // to toggle.
    if (key.repeat != 0) return;
    const SDL_Keycode code = key.keysym.sym;
    // Tested before the overlays, so F11 works while one is showing.
    if (code == SDLK_F11) {
        outcome.toggleFullscreen = true;
    } else if (Overlay* overlay = Capturing()) {
        if (IsBackKey(code)) overlay->BackKey();
    } else {
        OnGameKey(code, Stamp(key.timestamp));
    }
}

void EventPump::OnGameKey(SDL_Keycode key, double time) {
    using Flick = KeyboardTouches::Flick;
    // Handle passes on no key releases, so each press must stand for a whole gesture.
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: input_.QueueBackKey(time); break;
        case SDLK_p: input_.QueuePauseKey(time); break;
        case SDLK_UP:
        case SDLK_w: KeyboardTouches::QueueFlick(input_, Flick::Up, time); break;
        case SDLK_DOWN:
        case SDLK_s: KeyboardTouches::QueueFlick(input_, Flick::Down, time); break;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER: KeyboardTouches::QueueTap(input_, time); break;
        default: break;
    }
}

void EventPump::OnWindow(const SDL_WindowEvent& window, Outcome& outcome) {
    // Noted before the switch, so presence_ also sees the window events ignored below.
    presence_.Note(window);
    switch (window.event) {
        // SDL sends this for size changes made by the program as well as by the user; data1 and
        // data2 are the new width and height.
        case SDL_WINDOWEVENT_SIZE_CHANGED: SetWindowSize(window.data1, window.data2); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Buttons released elsewhere never come back as events.
            CancelGameTouches(Stamp(window.timestamp));
            break;
        case SDL_WINDOWEVENT_CLOSE: outcome.quit = true; break;
        default: break;
    }
}

// Does nothing when no touch is held, so callers need not check first.
void EventPump::CancelGameTouches(double time) {
    if (mouseHeld_) {
        input_.QueueTouchCancel(kMouseTouch, mousePosition_, time);
        mouseHeld_ = false;
    }
    fingers_.ForEachHeld(
        [this, time](int id) { input_.QueueTouchCancel(id, fingerPositions_[static_cast<std::size_t>(id)], time); });
    // Cleared only after the loop, which still needs the held ids.
    fingers_.Clear();
}

double EventPump::Stamp(uint32_t timestamp) const { return clock_.EventSeconds(timestamp); }

engine::Vector2 EventPump::FromWindow(int x, int y) const {
    return letterbox_.WindowToReference({static_cast<float>(x), static_cast<float>(y)});
}

void EventPump::NoteFingerPosition(int id, engine::Vector2 position) {
    const auto index = static_cast<std::size_t>(id);
    // Grows on demand and never shrinks: id 3 on an empty vector makes four slots, the lower ones
    // holding defaults until their own touches arrive.
    if (index >= fingerPositions_.size()) fingerPositions_.resize(index + 1);
    fingerPositions_[index] = position;
}

}  // namespace platform
