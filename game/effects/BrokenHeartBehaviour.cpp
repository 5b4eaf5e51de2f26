#include "game/effects/BrokenHeartBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/common/Pooling.h"

namespace game {

namespace {

// World y at which a rising heart has done its work.
constexpr float kRiseLimitY = 2.0f;

}  // namespace

void BrokenHeartBehaviour::Register(engine::TypeBuilder<BrokenHeartBehaviour>&) {}

void BrokenHeartBehaviour::Update() {
    if (transform().position().y >= kRiseLimitY) Park(gameObject());
}

}  // namespace game
