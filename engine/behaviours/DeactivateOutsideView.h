#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Switches its own object off once its position has left the camera's view
// by more than a margin (or, with belowOnly, once it has fallen below it).
class DeactivateOutsideView final : public Component {
public:
    // World units beyond the view's edges.
    float margin = 1.0f;
    bool belowOnly = false;

    static void Register(TypeBuilder<DeactivateOutsideView>& t);

    void Update() override;

private:
    bool IsOut() const;
};

}  // namespace engine
