#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace game {

// Puts the world text on its own object into a chosen sorting layer and order.
class SortingLayerExposer final : public engine::Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Awake() override;

    static void Register(engine::TypeBuilder<SortingLayerExposer>& t);
};

}  // namespace game
