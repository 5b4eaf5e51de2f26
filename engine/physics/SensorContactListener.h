#pragma once

#include "engine/core/ObjectRef.h"

#include <cstddef>
#include <vector>

class b2Contact;

namespace engine {

class Collider2D;

// Buffers the sensor contacts that begin during a Box2D step as collider
// handles, the older collider first, so they can be delivered after the step
// when the world may change again.
class SensorContactListener {
public:
    struct Pair {
        ObjectRef<Collider2D> older;
        ObjectRef<Collider2D> newer;
    };

    explicit SensorContactListener(std::size_t capacity) { pairs_.reserve(capacity); }

    // What the Box2D world's contact listener hands on.
    void BeginContact(b2Contact* contact);

    const std::vector<Pair>& pairs() const { return pairs_; }
    void Clear() { pairs_.clear(); }

private:
    std::vector<Pair> pairs_;
};

}  // namespace engine
