/*
 * Shades a button's Image while a finger holds it, and runs the bindings when it is clicked.
 * Update switches on pressedBy_: with no finger held it looks for a touch that began on this
 * control, and with one it follows that finger until it lifts, is canceled or drops out of the
 * touch list. Press saves the colours that Release needs to undo the shading.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

void Button::Click() {
    if (!interactable || !isRunnable()) return;
    // By index: a bound operation may change what the button holds.
    for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i].Run(gameObject().world());
}

// Only the looks: what a tap does is the UiSystem's, at the touch's end.
void Button::Update() {
    const std::vector<Touch>& touches = Input::touches();
    if (pressed()) {
        const auto finger =
            std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.fingerId == pressedBy_; });
        if (finger == touches.end() || finger->phase == TouchPhase::Ended || finger->phase == TouchPhase::Canceled) {
            Release();
        }
        return;
    }
    if (!interactable) return;
    const auto* ui = gameObject().world().subsystems().Find<UiSystem>();
    if (!ui) return;
    for (const Touch& touch : touches) {
        // ControlAt gives the topmost control at the point, so a button covered by another one
        // doesn't darken.
        if (touch.phase == TouchPhase::Began && ui->ControlAt(touch.position) == this) {
            Press(touch.fingerId);
            return;
        }
    }
}

void Button::OnDisable() {
    // Forgets the finger too, so the button doesn't come back still pressed.
    if (pressed()) Release();
}

void Button::Press(int fingerId) {
    pressedBy_ = fingerId;
    Image* image = GetComponent<Image>();
    if (!image) return;
    restColor_ = image->color;
    // Alpha is left alone: a red of 1.0 becomes 0.7, the opacity stays.
    pressedColor_ = {restColor_.r * kPressedShade, restColor_.g * kPressedShade, restColor_.b * kPressedShade,
                     restColor_.a};
    image->color = pressedColor_;
}

void Button::Release() {
    pressedBy_ = kNoFinger;
    Image* image = GetComponent<Image>();
    // A colour the game set meanwhile is kept.
    if (image && image->color == pressedColor_) image->color = restColor_;
}

void Button::Register(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("bindings", &Button::bindings);
}

}  // namespace engine
