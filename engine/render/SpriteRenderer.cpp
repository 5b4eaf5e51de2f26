/*
 * Binds the sprite component's public members to field names in the type builder; renaming a C++
 * member leaves the registered name alone unless its string changes too.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Register(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("size", &SpriteRenderer::size)
        .field("scenery", &SpriteRenderer::scenery);
}

}  // namespace engine
