#include "game/flight/InputController.h"

namespace game {

void InputController::Register(engine::TypeBuilder<InputController>& /*t*/) {}

}  // namespace game
