/*
 * Keeps one Box2D fixture in step with a collider component. OnEnable registers the collider and
 * attaches it to a body; SyncFixture then compares the cached inputs, layer and structure version
 * with the current ones, and either attaches afresh or edits the fixture in place. Release undoes
 * both steps on disable or destruction. Attach sets the body and fixture pointers together and
 * OnFixtureLost clears them together, so a non-null fixture_ means body_ can be used.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Maths.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

namespace {

constexpr float kFriction = 0.4f;

}  // namespace

// The derived shape is already destroyed here, so nothing Release calls may use the pure virtuals
// such as shapeSize.
Collider2D::~Collider2D() { Release(); }

bool Collider2D::ShapeInputs::Same(const ShapeInputs& o) const {
    return scale.x == o.scale.x && scale.y == o.scale.y && scale.z == o.scale.z && rotation.x == o.rotation.x &&
           rotation.y == o.rotation.y && rotation.z == o.rotation.z && rotation.w == o.rotation.w &&
           offset.x == o.offset.x && offset.y == o.offset.y && size.x == o.size.x && size.y == o.size.y &&
           position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
           bodyPosition.x == o.bodyPosition.x && bodyPosition.y == o.bodyPosition.y && bodyAngle == o.bodyAngle;
}

Collider2D::ShapeInputs Collider2D::ReadShapeInputs() const {
    ShapeInputs inputs{transform().lossyScale(), transform().rotation(), offset, shapeSize()};
    // On the body's own object both poses move together and cancel out. A child can move against
    // its body, so its position and the body's pose count too.
    if (body_ && &gameObject() != &body_->object()) {
        inputs.position = transform().position();
        const b2Vec2& bodyPosition = body_->body().GetPosition();
        inputs.bodyPosition = {bodyPosition.x, bodyPosition.y};
        inputs.bodyAngle = body_->body().GetAngle();
    }
    return inputs;
}

PhysicsWorld& Collider2D::world() const { return gameObject().world().subsystems().Get<PhysicsWorld>(); }

Rigidbody2D* Collider2D::FindRigidbody() const {
    for (GameObject* o = &gameObject(); o; o = o->parentObject()) {
        if (auto* rigidbody = o->GetComponent<Rigidbody2D>()) return rigidbody;
    }
    return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return fixture_ ? rigidbody_ : FindRigidbody(); }

bool Collider2D::isInWorld() const { return fixture_ && body_->body().IsEnabled(); }

void Collider2D::OnEnable() {
    world().AddCollider(*this);
    registered_ = true;
    Attach();
}

void Collider2D::OnDisable() { Release(); }

void Collider2D::Release() {
    // Makes a disable followed by destruction release only once.
    if (!registered_) return;
    Detach();
    world().RemoveCollider(*this);
    registered_ = false;
}

ShapePlacement Collider2D::WorldPlacement() const {
    const Transform& t = transform();
    const Vector3 center = t.TransformPoint({offset.x, offset.y, 0.0f});
    const Vector3 axis = t.rotation() * Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 scale = t.lossyScale();
    return {center.xy(), Maths::Atan2(axis.y, axis.x), ScaledHalfExtents({std::fabs(scale.x), std::fabs(scale.y)})};
}

ShapePlacement Collider2D::BodyPlacement() const {
    const b2Body& b = body_->body();
    return WorldPlacement().RelativeTo(b.GetTransform(), b.GetAngle());
}

void Collider2D::Attach() {
    rigidbody_ = FindRigidbody();
    // Stored with the lookup, so SyncFixture skips the walk up the ancestors until the version
    // changes again.
    checkedStructure_ = gameObject().world().structureVersion();
    body_ = rigidbody_ ? &rigidbody_->EnsureBody()
                       : &ownBody_.emplace(world(), gameObject(), nullptr, RigidbodyType2D::Static, true);
    placement_ = BodyPlacement();
    // Needs body_ set: without it a child's poses would be left at zero and the next sync would
    // see a false change.
    inputs_ = ReadShapeInputs();
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = kFriction;
    def.isSensor = isTrigger;
    def.filter = world().layers().FilterFor(layer);
    // The body's destructor finds its way back to the collider through this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = CreateFixture(body_->body(), def, placement_);
    appliedLayer_ = layer;
    body_->FixturesChanged();
}

void Collider2D::Detach() {
    if (!fixture_) return;
    // Copied because OnFixtureLost clears body_ before the body is used again below.
    PhysicsBody* body = body_;
    body->body().DestroyFixture(fixture_);
    OnFixtureLost();
    // The fixture is already gone, so the static body's destructor finds none to report. A
    // Rigidbody2D's body lives on and must have its mass applied again.
    if (ownBody_) {
        ownBody_.reset();
    } else {
        body->FixturesChanged();
    }
}

void Collider2D::OnFixtureLost() {
    fixture_ = nullptr;
    body_ = nullptr;
    rigidbody_ = nullptr;
}

void Collider2D::SyncFixture() {
    // The fixture is missing after its body was destroyed; Detach then does nothing and Attach
    // starts over. The version test comes first because it is cheaper than the ancestor search,
    // and a tree change that leaves the same Rigidbody2D keeps the fixture.
    if (!fixture_ || (StructureChanged() && FindRigidbody() != rigidbody_)) {
        Detach();
        Attach();
        return;
    }
    if (PlacementMayHaveChanged()) {
        const ShapePlacement now = BodyPlacement();
        // Changed inputs can still give the same placement, as when a child and its body move
        // together; the fixture is then left alone.
        if (!now.NearlyEquals(placement_)) ApplyPlacement(now);
    }
    if (fixture_->IsSensor() != isTrigger) fixture_->SetSensor(isTrigger);
    if (layer != appliedLayer_) RefreshFilter();
}

bool Collider2D::StructureChanged() {
    const uint64_t version = gameObject().world().structureVersion();
    if (version == checkedStructure_) return false;
    checkedStructure_ = version;
    return true;
}

bool Collider2D::PlacementMayHaveChanged() {
    // A child's placement also depends on its body's pose and its own.
    const ShapeInputs now = ReadShapeInputs();
    if (now.Same(inputs_)) return false;
    inputs_ = now;
    return true;
}

void Collider2D::ApplyPlacement(const ShapePlacement& placement) {
    // In place, so contacts that go on are not begun again.
    placement_ = placement;
    Reshape(*fixture_, placement_);
    // Reshape edits only the shape; the broad phase still holds the old bounds until this call.
    body_->RefreshProxies();
    body_->FixturesChanged();
}

void Collider2D::RefreshFilter() {
    if (!fixture_) return;
    fixture_->SetFilterData(world().layers().FilterFor(layer));
    appliedLayer_ = layer;
}

}  // namespace engine
