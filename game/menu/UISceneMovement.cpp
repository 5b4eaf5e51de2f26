/*
 * Picks a starting point at random, then hands each frame's move to StepTowardPoint, which
 * advances current in place.
 */
#include "game/menu/UISceneMovement.h"

#include "engine/core/Random.h"
#include "game/menu/PointStep.h"

namespace game {

// The upper bound is excluded; the draw replaces any value of current set through the registered
// field.
void UISceneMovement::Start() { current = engine::Random::RangeI(0, 2); }

void UISceneMovement::Update() { MoveDucks(); }

void UISceneMovement::MoveDucks() { StepTowardPoint(gameObject(), target, current, uiSceneSpeed); }

void UISceneMovement::Register(engine::TypeBuilder<UISceneMovement>& t) {
    t.field("target", &UISceneMovement::target)
        .field("current", &UISceneMovement::current)
        .field("uiSceneSpeed", &UISceneMovement::uiSceneSpeed);
}

}  // namespace game
