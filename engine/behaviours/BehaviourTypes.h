#pragma once

namespace engine {

class TypeRegistry;

// The generic behaviours: ScaleOverTime, DeactivateAfter,
// DeactivateOutsideView, Spin, MoveAtVelocity, PlayAnimationOnce.
void RegisterBehaviourTypes(TypeRegistry& registry);

}  // namespace engine
