/*
 * Runs the Box2D world for one engine tick and hands its sensor contacts to game components. Step
 * lets bodies and colliders push their changes in, steps Box2D, then lets bodies read the results
 * back. While Box2D steps, its listener only records pairs, because the world is locked then;
 * DeliverContacts calls game code afterwards, when objects may be changed freely. Bodies and
 * colliders are held as plain pointers, so each must be removed before it dies. Layer rules come
 * from the settings and are pushed to the colliders already listed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/data/LoadError.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SensorContactListener.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// Room for a busy level without growing during play.
constexpr std::size_t kReservedBodies = 2048;
constexpr std::size_t kReservedContacts = 512;

constexpr const char* kLayersPath = "physics.layers";
constexpr const char* kNeverMeetPath = "physics.neverMeet";

// The result points into section, so section must outlive it. A missing key gives null, which the
// readers below take as an empty table; a key present with a JSON null is still rejected as not a
// list.
const nlohmann::json* Member(const nlohmann::json& section, const char* key) {
    auto found = section.find(key);
    return found == section.end() ? nullptr : &*found;
}

[[noreturn]] void ThrowBadTable(const char* path, const std::string& why) {
    throw LoadError(std::string("settings: ") + path + ": " + why);
}

std::vector<std::string> ReadLayerNames(const nlohmann::json* list) {
    std::vector<std::string> names;
    if (!list) return names;
    if (!list->is_array()) ThrowBadTable(kLayersPath, "expected a list of layer names, got " + list->dump());
    for (const auto& name : *list) {
        if (!name.is_string()) ThrowBadTable(kLayersPath, "expected a layer name, got " + name.dump());
        names.push_back(name.get<std::string>());
    }
    return names;
}

std::vector<CollisionLayers::LayerPair> ReadPairs(const nlohmann::json* list) {
    std::vector<CollisionLayers::LayerPair> pairs;
    if (!list) return pairs;
    if (!list->is_array())
        ThrowBadTable(kNeverMeetPath, "expected a list of [layer, layer] pairs, got " + list->dump());
    for (const auto& pair : *list) {
        // The size is tested before the elements are read, so ["a"] and ["a", "b", "c"] both end
        // in the error and only two strings pass.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            ThrowBadTable(kNeverMeetPath, "expected a [layer, layer] pair, got " + pair.dump());
        }
        pairs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return pairs;
}

}  // namespace

// Box2D reports contacts to the listener during a step; the sensor contacts
// that began wait in `contacts` for DeliverContacts.
struct PhysicsWorld::Box2D final : b2ContactListener {
    Box2D() : contacts(kReservedContacts), world({0.0f, kGravity}) {
        // With sleeping off, bodies at rest stay awake and go on being tested for contacts.
        world.SetAllowSleeping(false);
        world.SetContactListener(this);
    }
    void BeginContact(b2Contact* contact) override { contacts.BeginContact(contact); }

    SensorContactListener contacts;
    b2World world;
};

PhysicsWorld::PhysicsWorld() : box2d_(std::make_unique<Box2D>()) {
    bodies_.reserve(kReservedBodies);
    colliders_.reserve(kReservedBodies);
}

// Defined here because unique_ptr can only delete Box2D where the struct is complete, which the
// header does not offer.
PhysicsWorld::~PhysicsWorld() = default;

b2World& PhysicsWorld::box2d() { return box2d_->world; }

PhysicsWorld& PhysicsWorld::current() { return World::current().subsystems().Get<PhysicsWorld>(); }

void PhysicsWorld::Step(float dt) {
    // Drops pairs a previous step left undelivered, so one delivery never mixes two steps.
    box2d_->contacts.Clear();
    // BeforeStep must not add or remove bodies: either would invalidate this range loop, and the
    // same holds for AfterStep below.
    for (PhysicsBody* body : bodies_) body->BeforeStep(dt);
    // A collider may swap bodies here, so walk by index over a list that
    // only its own body entries change.
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncFixture();
    box2d_->world.Step(dt, kVelocityIterations, kPositionIterations);
    for (PhysicsBody* body : bodies_) body->AfterStep();
}

void PhysicsWorld::DeliverContacts() {
    const auto& pairs = box2d_->contacts.pairs();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Collider2D* older = pairs[i].older.get();
        Collider2D* newer = pairs[i].newer.get();
        // Checked for each pair just before its delivery, since a receiver of an earlier pair may
        // have destroyed or disabled one of these colliders. A handle that no longer resolves
        // gives null, which CanTouch refuses.
        if (!CanTouch(older) || !CanTouch(newer)) continue;
        SendTrigger(*older, *newer);
        SendTrigger(*newer, *older);
    }
    box2d_->contacts.Clear();
}

bool PhysicsWorld::CanTouch(const Collider2D* collider) {
    if (!collider) return false;
    const GameObject& object = collider->gameObject();
    return !object.isDestroyed() && object.activeInHierarchy() && collider->enabled() && collider->isInWorld();
}

void PhysicsWorld::SendTrigger(Collider2D& receiver, Collider2D& other) {
    GameObject& object = receiver.gameObject();
    // Components added by a receiver wait for the next contact.
    const std::size_t count = object.components().size();
    // The size is read again on each pass because a receiver may remove components; with count at
    // 3 and one removed, the loop ends at 2 instead of reading past the end.
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        if (object.isDestroyed()) return;
        Component& component = *object.components()[i];
        if (component.hasStarted()) component.OnTriggerEnter2D(other);
    }
}

void PhysicsWorld::SetLayerCollisions(std::vector<std::string> layerNames,
                                      const std::vector<CollisionLayers::LayerPair>& pairsThatNeverMeet) {
    layers_.Configure(std::move(layerNames), pairsThatNeverMeet);
    // A collider takes its filter from the layer table, so those already listed must refresh or
    // they would keep the old rules.
    for (Collider2D* collider : colliders_) collider->RefreshFilter();
}

void PhysicsWorld::Configure(const nlohmann::json* physics) {
    if (!physics) return;
    if (!physics->is_object()) ThrowBadTable("physics", "expected an object, got " + physics->dump());
    // Both tables are parsed before either is applied, so a malformed one throws while the current
    // layers are still in force.
    auto names = ReadLayerNames(Member(*physics, "layers"));
    const auto pairs = ReadPairs(Member(*physics, "neverMeet"));
    try {
        SetLayerCollisions(std::move(names), pairs);
    } catch (const std::invalid_argument& e) {
        ThrowBadTable("physics", e.what());
    }
}

void PhysicsWorld::AddBody(PhysicsBody& body) { bodies_.push_back(&body); }

// std::erase keeps the order of the remaining bodies, which the parent-first write-back relies on;
// swapping with the last entry would break it.
void PhysicsWorld::RemoveBody(PhysicsBody& body) { std::erase(bodies_, &body); }

void PhysicsWorld::AddCollider(Collider2D& collider) { colliders_.push_back(&collider); }

void PhysicsWorld::RemoveCollider(Collider2D& collider) { std::erase(colliders_, &collider); }

}  // namespace engine
