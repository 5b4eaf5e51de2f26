#include "game/flight/ScrollingObject.h"

#include "game/level/SceneController.h"

namespace game {

void ScrollingObject::Start() { rb2d = GetComponent<engine::Rigidbody2D>(); }

void ScrollingObject::Update() {
    if (!rb2d) return;
    rb2d->setVelocity({-scrollSpeed, 0.0f});
    // Only the end of the run stops the world; a killed boss does not.
    if (SceneController::RunIsOver()) rb2d->setVelocity({0.0f, 0.0f});
}

void ScrollingObject::Register(engine::TypeBuilder<ScrollingObject>& t) {
    t.state("rb2d", &ScrollingObject::rb2d).field("scrollSpeed", &ScrollingObject::scrollSpeed);
}

}  // namespace game
