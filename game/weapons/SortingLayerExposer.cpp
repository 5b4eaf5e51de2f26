/*
 * Copies the layer name and order to the object's text mesh once, in Awake, so a later change to
 * these fields does not reach the mesh.
 */
#include "game/weapons/SortingLayerExposer.h"

#include "engine/render/TextMesh.h"

namespace game {

void SortingLayerExposer::Register(engine::TypeBuilder<SortingLayerExposer>& t) {
    t.field("sortingLayerName", &SortingLayerExposer::sortingLayerName)
        .field("sortingOrder", &SortingLayerExposer::sortingOrder);
}

void SortingLayerExposer::Awake() {
    auto* mesh = GetComponent<engine::TextMesh>();
    if (!mesh) return;
    mesh->sortingLayerName = sortingLayerName;
    mesh->sortingOrder = sortingOrder;
}

}  // namespace game
