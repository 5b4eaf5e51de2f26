#include "game/weapons/HeadShotTextAnimation.h"

#include "engine/core/Objects.h"

namespace game {

void HeadShotTextAnimation::Register(engine::TypeBuilder<HeadShotTextAnimation>& t) {
    t.state("destroyTime", &HeadShotTextAnimation::destroyTime);
}

void HeadShotTextAnimation::Start() { engine::Destroy(gameObject(), destroyTime); }

}  // namespace game
