#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ButtonBinding.h"

#include <vector>

namespace engine {

// A control: a tap on it (down and up over it, see UiSystem) runs its
// bindings in order. Its looks come from an Image on the same object, which
// darkens while a touch that began on the control is down.
class Button final : public Component {
public:
    // The part of its colour the Image keeps while pressed.
    static constexpr float kPressedShade = 0.7f;

    bool interactable = true;
    std::vector<ButtonBinding> bindings;

    // Runs every binding in order, when interactable and active.
    void Click();
    bool pressed() const { return pressedBy_ != kNoFinger; }

    void Update() override;
    void OnDisable() override;

    static void Register(TypeBuilder<Button>& t);

private:
    static constexpr int kNoFinger = -1;

    void Press(int fingerId);
    void Release();

    int pressedBy_ = kNoFinger;
    Color restColor_{};
    Color pressedColor_{};
};

}  // namespace engine
