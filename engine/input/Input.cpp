/*
 * Forwards each read to the current input system, so callers work whether or not one is set.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

void Input::SetCurrent(InputSystem* system) { current_ = system; }

const std::vector<Touch>& Input::touches() {
    // Static, because the returned reference must outlive the call.
    static const std::vector<Touch> none;
    return current_ != nullptr ? current_->touches() : none;
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

const Touch& Input::GetTouch(int i) { return touches().at(static_cast<size_t>(i)); }

bool Input::BackKeyDown() { return current_ != nullptr && current_->backKeyDown(); }

}  // namespace engine
