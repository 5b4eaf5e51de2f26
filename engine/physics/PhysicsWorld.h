#pragma once

#include "engine/physics/CollisionLayers.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

class b2World;

namespace engine {

class Collider2D;
class PhysicsBody;

// The Box2D world of the running engine. Each tick with game time the engine
// calls Step, then DeliverContacts once the world is unlocked again.
class PhysicsWorld {
public:
    static constexpr float kGravity = -9.81f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world.
    static PhysicsWorld& current();

    // Pushes poses that code moved to their bodies, steps Box2D once, writes
    // the moving bodies back and buffers the trigger contacts that began.
    void Step(float dt);
    // OnTriggerEnter2D(other) to every started component of both objects of
    // each buffered pair, the older collider's object first. A pair is
    // skipped when either side has left the world by then.
    void DeliverContacts();

    // See CollisionLayers::Configure; colliders already in the world follow.
    void SetLayerCollisions(std::vector<std::string> layerNames,
                            const std::vector<CollisionLayers::LayerPair>& pairsThatNeverMeet);
    // The settings' "physics" section (or null): "layers", a list of layer
    // names, and "neverMeet", a list of [layer, layer] pairs kept apart.
    // Without them every layer meets every layer. Throws LoadError for a bad table.
    void Configure(const nlohmann::json* physics);
    const CollisionLayers& layers() const { return layers_; }

    // Physics bridge.
    b2World& box2d();
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

private:
    // The Box2D world and the listener of its contacts, kept out of this header.
    struct Box2D;

    static bool CanTouch(const Collider2D* collider);
    static void SendTrigger(Collider2D& receiver, Collider2D& other);

    std::unique_ptr<Box2D> box2d_;
    CollisionLayers layers_;
    // In the order they were added, so a parent body is written back before
    // a child body below it.
    std::vector<PhysicsBody*> bodies_;
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
