#include "game/menu/DuckMovement.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "game/menu/PointStep.h"

namespace game {

namespace {

// Exact on purpose: the physics move lands the bird exactly on its end points.
constexpr float kRightTurn = 20.0f;
constexpr float kLeftTurn = -20.0f;

}  // namespace

void DuckMovement::Update() {
    const float x = transform().position().x;
    if (x == kRightTurn) transform().setRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    if (x == kLeftTurn) transform().setRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
    MoveDucks();
}

void DuckMovement::MoveDucks() { StepTowardPoint(gameObject(), target, current, duckSpeed); }

void DuckMovement::Register(engine::TypeBuilder<DuckMovement>& t) {
    t.field("target", &DuckMovement::target)
        .field("duckSpeed", &DuckMovement::duckSpeed)
        .state("current", &DuckMovement::current);
}

}  // namespace game
