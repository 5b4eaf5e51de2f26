/*
 * Finds a button on the screen by the call it is bound to, giving the rectangle of the first
 * active match among the world's components.
 */
#include "app/ControlLocator.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

// Without an argument given, the call's name alone decides.
bool Binds(const engine::Button& button, std::string_view call, std::optional<int> argument) {
    for (const engine::ButtonBinding& binding : button.bindings) {
        if (binding.call == call && (!argument || binding.argument == argument)) return true;
    }
    return false;
}

}  // namespace

std::optional<engine::Rect> ControlLocator::Find(const engine::Engine& engine, std::string_view call,
                                                 std::optional<int> argument) {
    for (engine::Component* component : engine.world().components()) {
        const auto* button = dynamic_cast<const engine::Button*>(component);
        if (!button || !button->isActiveAndEnabled() || !Binds(*button, call, argument)) continue;
        // A matching button without a RectTransform is passed over and the search goes on.
        if (const auto* rect = button->GetComponent<engine::RectTransform>()) return rect->ScreenRect();
    }
    return std::nullopt;
}

}  // namespace app
