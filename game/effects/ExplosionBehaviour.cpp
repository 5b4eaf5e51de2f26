#include "game/effects/ExplosionBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/common/Pooling.h"

namespace game {

namespace {

// World y below which a falling effect is out of sight.
constexpr float kFallLimitY = -9.5f;

}  // namespace

void ExplosionBehaviour::Register(engine::TypeBuilder<ExplosionBehaviour>&) {}

void ExplosionBehaviour::Update() {
    if (transform().position().y < kFallLimitY) Park(gameObject());
}

}  // namespace game
