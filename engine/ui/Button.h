#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ButtonBinding.h"

#include <vector>

namespace engine {

// A control: a tap on it (down and up over it, see UiSystem) runs its
// bindings in order. Its looks come from an Image on the same object.
class Button final : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> bindings;

    // Runs every binding in order, when interactable and active.
    void Click();

    static void Register(TypeBuilder<Button>& t);
};

}  // namespace engine
