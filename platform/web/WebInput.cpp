/*
 * Page touches, mouse events and the back key become queued engine input here, unless a showing
 * overlay takes them. A pointer event is mapped through the letterbox, offered to the overlays,
 * and then queued under a touch id. The last position of an id is kept because a cancel made here
 * has no event to take one from. BeginFrame covers a panel that opened without a pointer event.
 */
#include "platform/web/WebInput.h"

#include "engine/input/InputSystem.h"
#include "platform/common/Overlay.h"

namespace platform {

WebInput::WebInput(engine::InputSystem& input, std::vector<Overlay*> overlays)
    : input_(input), overlays_(std::move(overlays)) {}

// The first showing overlay in list order wins; null leaves the input to the game.
Overlay* WebInput::Capturing() const {
    for (Overlay* overlay : overlays_) {
        if (overlay->IsShowing()) return overlay;
    }
    return nullptr;
}

// True when a panel took the event.
bool WebInput::ToOverlay(Phase phase, engine::Vector2 position) {
    Overlay* overlay = Capturing();
    if (!overlay) return false;
    // Touches the game still holds end before the panel acts, since their later events go to the
    // panel. The panel hears only Down and Up; Move and Cancel are swallowed.
    CancelGameTouches();
    if (phase == Phase::Down) overlay->PointerDown(position);
    if (phase == Phase::Up) overlay->PointerUp(position);
    return true;
}

void WebInput::OnTouch(Phase phase, int identifier, engine::Vector2 pagePosition, double time) {
    const engine::Vector2 position = letterbox_.WindowToReference(pagePosition);
    if (ToOverlay(phase, position)) return;
    if (phase == Phase::Down) {
        const int id = fingers_.Acquire(identifier);
        NotePosition(id, position);
        input_.QueueTouchDown(id, position, time);
        return;
    }
    // A finger the game never saw start (it started on a panel) is not the game's.
    const int id = fingers_.Find(identifier);
    if (id < 0) return;
    NotePosition(id, position);
    Queue(phase, id, position, time);
    if (phase != Phase::Move) fingers_.Release(identifier);
}

void WebInput::OnMouse(Phase phase, engine::Vector2 pagePosition, double time) {
    const engine::Vector2 position = letterbox_.WindowToReference(pagePosition);
    if (ToOverlay(phase, position)) return;
    NotePosition(kMouseTouch, position);
    if (phase == Phase::Down) {
        input_.QueueTouchDown(kMouseTouch, position, time);
        mouseHeld_ = true;
    } else if (!mouseHeld_) {
        // With no press held by the game, an Up or Cancel belongs to one it never got, such as a
        // press on a panel, and is dropped.
        if (phase == Phase::Move) input_.QueuePointerMove(position, time);
    } else {
        Queue(phase, kMouseTouch, position, time);
        mouseHeld_ = phase == Phase::Move;
    }
}

void WebInput::OnBackKey() {
    if (Overlay* overlay = Capturing()) {
        overlay->BackKey();
    } else {
        input_.QueueBackKey();
    }
}

void WebInput::Queue(Phase phase, int id, engine::Vector2 position, double time) {
    switch (phase) {
        case Phase::Down: input_.QueueTouchDown(id, position, time); break;
        case Phase::Move: input_.QueueTouchMove(id, position, time); break;
        case Phase::Up: input_.QueueTouchUp(id, position, time); break;
        case Phase::Cancel: input_.QueueTouchCancel(id, position, time); break;
    }
}

void WebInput::CancelGameTouches() {
    if (mouseHeld_) {
        input_.QueueTouchCancel(kMouseTouch, positions_[kMouseTouch]);
        mouseHeld_ = false;
    }
    fingers_.ForEachHeld([this](int id) { input_.QueueTouchCancel(id, positions_[static_cast<std::size_t>(id)]); });
    // Later moves of these fingers fail the lookup in OnTouch until a new Down.
    fingers_.Clear();
}

void WebInput::BeginFrame() {
    if (Capturing()) CancelGameTouches();
}

void WebInput::NotePosition(int id, engine::Vector2 position) {
    const auto index = static_cast<std::size_t>(id);
    // Id 3 on an empty list makes four entries, 0 to 3.
    if (index >= positions_.size()) positions_.resize(index + 1);
    positions_[index] = position;
}

}  // namespace platform
