/*
 * Ties the names used for sprite and world text components to their classes in the given registry.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Add<SpriteRenderer>("SpriteRenderer");
    registry.Add<TextMesh>("TextMesh");
}

}  // namespace engine
