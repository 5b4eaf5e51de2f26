#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

// Ejects a spent casing from the level controller's casing pool on
// right-half touches (only the purple bird has casings).
class BulletsCoverPool final : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<BulletsCoverPool>& t);

private:
    void TouchInput();
    void Fire();

    // The level controller's pooled casings, taken on the first frame.
    std::vector<engine::ObjectRef<engine::GameObject>> bulletsCoverPool;
    // Bullets left in the magazine as of the end of the last active tick.
    int firedBulletCount = 0;
};

}  // namespace game
