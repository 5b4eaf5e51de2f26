/*
 * Forwards each static query to the InputSystem of the current world, looked up anew on every
 * call.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

const InputSystem* CurrentSystem() {
    return World::hasCurrent() ? World::current().subsystems().Find<InputSystem>() : nullptr;
}

}  // namespace

const std::vector<Touch>& Input::touches() {
    // Static because callers get a reference, which must outlive this call.
    static const std::vector<Touch> none;
    const InputSystem* system = CurrentSystem();
    return system != nullptr ? system->touches() : none;
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

// at() throws std::out_of_range for a bad index; a negative i becomes a huge size_t and throws
// too.
const Touch& Input::GetTouch(int i) { return touches().at(static_cast<size_t>(i)); }

bool Input::BackKeyDown() {
    const InputSystem* system = CurrentSystem();
    return system != nullptr && system->backKeyDown();
}

}  // namespace engine
