#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

// A piece of menu scenery that moves from point to point without turning,
// starting toward point 0 or 1 by chance.
class UISceneMovement final : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::GameObject>> target = std::vector<engine::ObjectRef<engine::GameObject>>(2);
    int current = 0;
    float uiSceneSpeed = 0.0f;

    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<UISceneMovement>& t);

private:
    void MoveDucks();
};

}  // namespace game
