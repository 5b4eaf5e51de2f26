/*
 * Wraps a background piece by its collider's width, which Start reads and Update compares with the
 * x position each frame.
 */
#include "game/flight/RepeatingBackground.h"

#include "engine/core/GameObject.h"

namespace game {

void RepeatingBackground::Start() {
    box2d = GetComponent<engine::BoxCollider2D>();
    // The shape's own width, not its size on screen.
    if (box2d) repeatPoint = box2d->size.x;
}

void RepeatingBackground::Update() {
    if (box2d && transform().position().x <= -repeatPoint) RepositionBackground();
}

void RepeatingBackground::RepositionBackground() {
    // With repeatPoint 20, a piece found at -20.3 goes to 20, not 19.7; z becomes 0.
    transform().setPosition({repeatPoint, transform().position().y, 0.0f});
}

void RepeatingBackground::Register(engine::TypeBuilder<RepeatingBackground>& t) {
    t.state("box2d", &RepeatingBackground::box2d).state("repeatPoint", &RepeatingBackground::repeatPoint);
}

}  // namespace game
