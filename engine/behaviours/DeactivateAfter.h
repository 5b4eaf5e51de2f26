#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Switches its own object off a number of seconds of game time after each
// time it is enabled.
class DeactivateAfter final : public Component {
public:
    float seconds = 1.0f;

    static void Register(TypeBuilder<DeactivateAfter>& t);

    void OnEnable() override;
    void Update() override;

private:
    double dueTime_ = 0.0;
};

}  // namespace engine
