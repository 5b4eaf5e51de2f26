#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"

#include <vector>

namespace game {

// One step of a menu mover toward target[current], through the mover's own
// physics body: moves by at most speed × frame time, and on a point already
// reached goes on to the next (after the last, the first). An index outside
// the list, or an empty slot, leaves the mover where it is.
void StepTowardPoint(engine::GameObject& mover, const std::vector<engine::ObjectRef<engine::GameObject>>& target,
                     int& current, float speed);

}  // namespace game
