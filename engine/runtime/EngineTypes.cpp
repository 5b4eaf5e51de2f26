/*
 * Fills a registry with the engine's component types, group by group through each module's own
 * function; the audio source is a single type and is added directly.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/behaviours/BehaviourTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterPhysicsTypes(registry);
    RegisterBehaviourTypes(registry);
    RegisterUiTypes(registry);
    RegisterRenderTypes(registry);
    registry.Add<AudioSource>("AudioSource");
}

}  // namespace engine
