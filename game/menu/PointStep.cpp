/*
 * Moves an object through a list of points one frame at a time; the caller owns the index, which
 * is passed by reference and so carries the progress between frames.
 */
#include "game/menu/PointStep.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody2D.h"

#include <cstddef>

namespace game {

namespace {

constexpr float kReachedDistance = 0.00001f;

}  // namespace

void StepTowardPoint(engine::GameObject& mover, const std::vector<engine::ObjectRef<engine::GameObject>>& target,
                     int& current, float speed) {
    const int count = static_cast<int>(target.size());
    if (current < 0 || current >= count) return;
    const engine::GameObject* point = target[static_cast<std::size_t>(current)].get();
    if (!point) return;
    const engine::Vector3 p = mover.transform().position();
    const engine::Vector3 t = point->transform().position();
    // Distance counts depth while the step below is flat, so a point is reached only when mover
    // and point share nearly the same depth.
    if (engine::Vector3::Distance(p, t) >= kReachedDistance) {
        const engine::Vector3 q =
            engine::Vector3::MoveTowards({p.x, p.y, 0.0f}, {t.x, t.y, 0.0f}, speed * engine::Time::deltaTime);
        if (auto* body = mover.GetComponent<engine::Rigidbody2D>()) body->MovePosition({q.x, q.y});
    } else {
        ++current;
    }
    // With two points, 1 becomes 2 and wraps to 0.
    if (current == count) current = 0;
}

}  // namespace game
