/*
 * Hands the type builder a name and member pointer for each text setting; line height is left out,
 * being computed from characterSize and fontSize.
 */
#include "engine/render/TextMesh.h"

namespace engine {

void TextMesh::Register(TypeBuilder<TextMesh>& t) {
    t.field("text", &TextMesh::text)
        .field("characterSize", &TextMesh::characterSize)
        .field("fontSize", &TextMesh::fontSize)
        .field("color", &TextMesh::color)
        .field("anchor", &TextMesh::anchor)
        .field("sortingLayerName", &TextMesh::sortingLayerName)
        .field("sortingOrder", &TextMesh::sortingOrder);
}

}  // namespace engine
