#include "platform/sdl/EventPump.h"

#include "engine/input/InputSystem.h"
#include "platform/sdl/Overlay.h"

namespace platform {

namespace {

bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

}  // namespace

void EventPump::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

EventPump::EventPump(engine::InputSystem& input, std::vector<Overlay*> overlays)
    : input_(input), overlays_(std::move(overlays)) {}

void EventPump::SetWindowSize(int width, int height) { letterbox_ = engine::Letterbox::Fit(width, height); }

EventPump::Outcome EventPump::Poll() {
    Outcome outcome;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event, outcome);
    // An overlay that opened since the last frame takes over touches the game held.
    if (Capturing()) CancelGameTouches();
    return outcome;
}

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
    if (Overlay* overlay = Capturing()) {
        CancelGameTouches();
        down ? overlay->PointerDown(position) : overlay->PointerUp(position);
        return;
    }
    mousePosition_ = position;
    if (down) {
        input_.QueueTouchDown(kMouseTouch, position);
        mouseHeld_ = true;
    } else if (mouseHeld_) {
        input_.QueueTouchUp(kMouseTouch, position);
        mouseHeld_ = false;
    }
}

void EventPump::OnMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    const engine::Vector2 position = FromWindow(motion.x, motion.y);
    mousePosition_ = position;
    if (mouseHeld_) {
        input_.QueueTouchMove(kMouseTouch, position);
    } else {
        input_.QueuePointerMove(position);
    }
}

void EventPump::OnFinger(const SDL_TouchFingerEvent& finger) {
    const engine::Vector2 position = letterbox_.NormalizedToReference({finger.x, finger.y});
    if (Overlay* overlay = Capturing()) {
        CancelGameTouches();
        if (finger.type == SDL_FINGERDOWN) overlay->PointerDown(position);
        if (finger.type == SDL_FINGERUP) overlay->PointerUp(position);
        return;
    }
    if (finger.type == SDL_FINGERDOWN) {
        const int id = fingers_.Acquire(finger.touchId, finger.fingerId);
        NoteFingerPosition(id, position);
        input_.QueueTouchDown(id, position);
        return;
    }
    // A finger the game never saw go down (it went down on an overlay) is not the game's.
    const int id = fingers_.Find(finger.touchId, finger.fingerId);
    if (id < 0) return;
    NoteFingerPosition(id, position);
    if (finger.type == SDL_FINGERMOTION) {
        input_.QueueTouchMove(id, position);
    } else {
        input_.QueueTouchUp(id, position);
        fingers_.Release(finger.touchId, finger.fingerId);
    }
}

void EventPump::OnKey(const SDL_KeyboardEvent& key, Outcome& outcome) {
    if (key.repeat != 0) return;
    if (key.keysym.sym == SDLK_F11) {
        outcome.toggleFullscreen = true;
    } else if (IsBackKey(key.keysym.sym)) {
        if (Overlay* overlay = Capturing()) {
            overlay->BackKey();
        } else {
            input_.QueueBackKey();
        }
    }
}

void EventPump::OnWindow(const SDL_WindowEvent& window, Outcome& outcome) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: SetWindowSize(window.data1, window.data2); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Buttons released elsewhere never come back as events.
            CancelGameTouches();
            break;
        case SDL_WINDOWEVENT_CLOSE: outcome.quit = true; break;
        default: break;
    }
}

void EventPump::CancelGameTouches() {
    if (mouseHeld_) {
        input_.QueueTouchCancel(kMouseTouch, mousePosition_);
        mouseHeld_ = false;
    }
    fingers_.ForEachHeld(
        [this](int id) { input_.QueueTouchCancel(id, fingerPositions_[static_cast<std::size_t>(id)]); });
    fingers_.Clear();
}

engine::Vector2 EventPump::FromWindow(int x, int y) const {
    return letterbox_.WindowToReference({static_cast<float>(x), static_cast<float>(y)});
}

void EventPump::NoteFingerPosition(int id, engine::Vector2 position) {
    const auto index = static_cast<std::size_t>(id);
    if (index >= fingerPositions_.size()) fingerPositions_.resize(index + 1);
    fingerPositions_[index] = position;
}

}  // namespace platform
