/*
 * Filters the contacts Box2D reports down to those with at least one sensor and buffers their
 * colliders as handles.
 */
#include "engine/physics/SensorContactListener.h"

#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <utility>

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture& fixture) { return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer); }

}  // namespace

void SensorContactListener::BeginContact(b2Contact* contact) {
    b2Fixture& a = *contact->GetFixtureA();
    b2Fixture& b = *contact->GetFixtureB();
    if (!a.IsSensor() && !b.IsSensor()) return;
    Collider2D* first = ColliderOf(a);
    Collider2D* second = ColliderOf(b);
    // Box2D's A and B do not follow age, so creation order decides who is told first.
    if (second->creationOrder() < first->creationOrder()) std::swap(first, second);
    pairs_.push_back({first, second});
}

}  // namespace engine
