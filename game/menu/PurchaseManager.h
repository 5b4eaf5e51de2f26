#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// Kept for the menu scene's layout; it has no fields and does nothing.
class PurchaseManager final : public engine::Component {
public:
    static void Register(engine::TypeBuilder<PurchaseManager>& t);
};

}  // namespace game
