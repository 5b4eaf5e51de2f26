#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

// The gun the player bird carries: a right-side touch kicks it up to a small
// tilt and shows the right touch marker; every tick it eases back to level.
class GunController final : public engine::Component {
public:
    float tapForce = 10.0f;
    float tiltSmooth = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<GunController>& t);

private:
    void GunTouchInput();
    void Kick(engine::Vector3 worldPoint);

    engine::ObjectRef<engine::Rigidbody2D> gunRb2d;
    engine::Quaternion downRot;
    engine::Quaternion forwardRot;
    engine::ObjectRef<engine::GameObject> touchHandleRight;
};

}  // namespace game
