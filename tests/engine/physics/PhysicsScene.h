#pragma once

#include "support/TestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Notes every trigger contact its object receives as "receiver<-other" in
// one shared log, and may act on it, as a game component would.
class TriggerRecorder : public engine::Component {
public:
    static inline std::vector<std::string> log;
    std::function<void(TriggerRecorder&, engine::Collider2D&)> onTrigger;

    void OnTriggerEnter2D(engine::Collider2D& other) override {
        log.push_back(gameObject().name + "<-" + other.gameObject().name);
        if (onTrigger) onTrigger(*this, other);
    }
};

// An engine with helpers to build bodies and colliders the way a scene
// file would: objects are made asleep, then woken.
class PhysicsScene {
public:
    PhysicsScene() : world_([](engine::TypeRegistry& r) { r.Add<TriggerRecorder>("TriggerRecorder"); }) {
        TriggerRecorder::log.clear();
    }

    engine::Engine& engine() { return world_.engine(); }
    engine::PhysicsWorld& physics() { return world_.engine().physics(); }
    void Ticks(int count) { world_.Ticks(count); }

    engine::GameObject& Object(const std::string& name, engine::Vector2 position = {},
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& object = world_.Spawn(name, parent);
        object.transform().setLocalPosition({position.x, position.y, 0.0f});
        return object;
    }

    // A body without gravity unless asked, so motion is only what a test gives it.
    engine::Rigidbody2D& Body(engine::GameObject& object,
                              engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic,
                              float gravityScale = 0.0f) {
        auto& body = *object.AddComponent<engine::Rigidbody2D>();
        body.bodyType = type;
        body.gravityScale = gravityScale;
        return body;
    }

    engine::BoxCollider2D& Box(engine::GameObject& object, engine::Vector2 size, bool isTrigger = true) {
        auto& box = *object.AddComponent<engine::BoxCollider2D>();
        box.size = size;
        box.isTrigger = isTrigger;
        return box;
    }

    engine::CircleCollider2D& Circle(engine::GameObject& object, float radius, bool isTrigger = true) {
        auto& circle = *object.AddComponent<engine::CircleCollider2D>();
        circle.radius = radius;
        circle.isTrigger = isTrigger;
        return circle;
    }

    TriggerRecorder& Recorder(engine::GameObject& object) { return *object.AddComponent<TriggerRecorder>(); }

    void Wake(engine::GameObject& object) { world_.Wake(object); }

    static std::vector<std::string> TakeLog() { return std::exchange(TriggerRecorder::log, {}); }

private:
    TestWorld world_;
};

}  // namespace testing_support
