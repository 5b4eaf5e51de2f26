#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Letterbox.h"
#include "engine/input/TouchIds.h"

#include <vector>

namespace engine {
class InputSystem;
}

namespace platform {

class Overlay;

// The page's touches, mouse and back key into the engine's queued input, as
// the desktop's event pump does: positions in CSS pixels of the page mapped
// through the letterbox, the mouse as touch 0, fingers with small stable
// ids, each event dated (seconds on the game's clock) so it reaches the tick
// it happened in. While a panel shows it takes every touch and the back key.
class WebInput {
public:
    enum class Phase { Down = 0, Move = 1, Up = 2, Cancel = 3 };
    static constexpr int kMouseTouch = 0;

    WebInput(engine::InputSystem& input, std::vector<Overlay*> overlays);

    // In CSS pixels; the insets are the page's safe-area insets.
    void SetPageSize(int width, int height, engine::Letterbox::Insets insets) {
        letterbox_ = engine::Letterbox::Fit(width, height, insets);
    }
    const engine::Letterbox& letterbox() const { return letterbox_; }

    void OnTouch(Phase phase, int identifier, engine::Vector2 pagePosition, double time);
    void OnMouse(Phase phase, engine::Vector2 pagePosition, double time);
    void OnBackKey();
    // The page lost sight of its touches (hidden, blurred).
    void CancelGameTouches();
    // Once a frame, before the game's ticks: a panel that opened since takes
    // over the touches the game held.
    void BeginFrame();

private:
    Overlay* Capturing() const;
    bool ToOverlay(Phase phase, engine::Vector2 position);
    void Queue(Phase phase, int id, engine::Vector2 position, double time);
    void NotePosition(int id, engine::Vector2 position);

    engine::InputSystem& input_;
    std::vector<Overlay*> overlays_;
    engine::Letterbox letterbox_;
    // The browser's touch identifiers.
    engine::TouchIds<int> fingers_;
    std::vector<engine::Vector2> positions_;  // by touch id, the last seen
    bool mouseHeld_ = false;
};

}  // namespace platform
