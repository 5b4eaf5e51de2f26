/*
 * Turns right-side touches into kicks of the gun and eases its tilt back to level. Awake takes the
 * touch marker from the level, and Start sets up the body and the two rotations. Until the run is
 * over, each Update handles the touches first and the easing after them, so a kick loses a little
 * of its tilt in the tick that gives it.
 */
#include "game/weapons/GunController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/level/SceneController.h"
#include "game/weapons/FiringTouch.h"

namespace game {

void GunController::Register(engine::TypeBuilder<GunController>& t) {
    t.field("tapForce", &GunController::tapForce)
        .field("tiltSmooth", &GunController::tiltSmooth)
        .state("gunRb2d", &GunController::gunRb2d)
        .state("downRot", &GunController::downRot)
        .state("forwardRot", &GunController::forwardRot)
        .state("touchHandleRight", &GunController::touchHandleRight);
}

void GunController::Awake() {
    if (const SceneController* level = SceneController::instance.get()) touchHandleRight = level->touchHandleRightPass;
}

void GunController::Start() {
    gunRb2d = GetComponent<engine::Rigidbody2D>();
    downRot = engine::Quaternion::Euler(0.0f, 0.0f, 0.0f);
    forwardRot = engine::Quaternion::Euler(0.0f, 0.0f, 5.0f);
}

void GunController::Update() {
    if (SceneController::RunIsOver()) return;
    GunTouchInput();
}

void GunController::GunTouchInput() {
    // The count is read again after each touch, as the platform lists them.
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch& touch = engine::Input::GetTouch(i);
        const engine::Vector3 world = TouchWorldPoint(touch);
        if (!IsRightSide(world)) continue;
        if (touch.phase == engine::TouchPhase::Began) {
            Kick(world);
        } else if (touch.phase == engine::TouchPhase::Ended && touchHandleRight) {
            touchHandleRight->SetActive(false);
        }
    }
    // With tiltSmooth 1 and a tick of 0.02 s the share is 0.02, so a tilt of 5 degrees drops to
    // about 4.9.
    const float easing = tiltSmooth * engine::Time::deltaTime;
    transform().setRotation(engine::Quaternion::Lerp(transform().rotation(), downRot, easing));
}

void GunController::Kick(engine::Vector3 worldPoint) {
    if (touchHandleRight) {
        touchHandleRight->SetActive(true);
        touchHandleRight->transform().setPosition({worldPoint.x, worldPoint.y, 0.0f});
    }
    // The tilt is set, not added: two touches in one tick still leave 5 degrees, while each adds
    // its own force.
    transform().setRotation(forwardRot);
    if (gunRb2d) gunRb2d->AddForce({0.0f, tapForce});
}

}  // namespace game
