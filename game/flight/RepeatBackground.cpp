/*
 * Keeps a background piece going round by moving it two collider widths to the right once it is
 * more than one width left of x 0.
 */
#include "game/flight/RepeatBackground.h"

#include "engine/core/GameObject.h"

namespace game {

void RepeatBackground::Start() {
    box2d = GetComponent<engine::BoxCollider2D>();
    // The shape's own width, not its size on screen.
    if (box2d) groundHorizontalLength = box2d->size.x;
}

void RepeatBackground::Update() {
    if (box2d && transform().position().x < -groundHorizontalLength) RepositionBackground();
}

void RepeatBackground::RepositionBackground() {
    const engine::Vector3 p = transform().position();
    // Added to the current x to keep the overshoot: with width 20, -20.5 becomes 19.5.
    transform().setPosition({p.x + 2.0f * groundHorizontalLength, p.y, 0.0f});
}

void RepeatBackground::Register(engine::TypeBuilder<RepeatBackground>& t) {
    t.state("box2d", &RepeatBackground::box2d)
        .state("groundHorizontalLength", &RepeatBackground::groundHorizontalLength);
}

}  // namespace game
