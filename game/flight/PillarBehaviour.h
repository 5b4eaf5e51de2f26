#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// Brings back a column's two parts (its first two children) once the column
// has travelled far past the bird, since a part that struck the bird is
// switched off.
class PillarBehaviour final : public engine::Component {
public:
    void Update() override;

    static void Register(engine::TypeBuilder<PillarBehaviour>& t);
};

}  // namespace game
