#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

// A decorative bird of the menu that flies back and forth between its
// points and turns to face the other way at x = 20 and x = -20.
class DuckMovement final : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::GameObject>> target = std::vector<engine::ObjectRef<engine::GameObject>>(2);
    float duckSpeed = 0.0f;

    void Update() override;

    static void Register(engine::TypeBuilder<DuckMovement>& t);

private:
    void MoveDucks();

    int current = 0;
};

}  // namespace game
