#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!interactable || !isRunnable()) return;
    // By index: a bound operation may change what the button holds.
    for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i].Run(gameObject().world());
}

void Button::Register(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("bindings", &Button::bindings);
}

}  // namespace engine
