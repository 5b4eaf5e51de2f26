/*
 * Binds six behaviour classes to string names in the caller's TypeRegistry. Each name is a literal
 * separate from the class identifier, so renaming a class leaves its registered name unchanged,
 * and another behaviour needs its own Add call.
 */
#include "engine/behaviours/BehaviourTypes.h"

#include "engine/behaviours/DeactivateAfter.h"
#include "engine/behaviours/DeactivateOutsideView.h"
#include "engine/behaviours/MoveAtVelocity.h"
#include "engine/behaviours/PlayAnimationOnce.h"
#include "engine/behaviours/ScaleOverTime.h"
#include "engine/behaviours/Spin.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterBehaviourTypes(TypeRegistry& registry) {
    registry.Add<ScaleOverTime>("ScaleOverTime");
    registry.Add<DeactivateAfter>("DeactivateAfter");
    registry.Add<DeactivateOutsideView>("DeactivateOutsideView");
    registry.Add<Spin>("Spin");
    registry.Add<MoveAtVelocity>("MoveAtVelocity");
    registry.Add<PlayAnimationOnce>("PlayAnimationOnce");
}

}  // namespace engine
