#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace game {

// The level's head-shot texts, made before play: a head shot shows the first
// free one. With every text still showing, a new head shot shows none.
class HeadShotTextsPool final : public engine::Component {
public:
    // The level's pool; bullets reach it through this.
    static inline engine::ObjectRef<HeadShotTextsPool> instance;

    engine::ObjectRef<engine::GameObject> pooledObjectsParent;
    int poolSize = 0;
    engine::ObjectRef<engine::GameObject> prefabObject;

    void Awake() override;

    // Shows a free text at a world point; returns it, or nothing with none free.
    engine::GameObject* Show(engine::Vector3 at) const;

    static void Register(engine::TypeBuilder<HeadShotTextsPool>& t);

private:
    std::vector<engine::ObjectRef<engine::GameObject>> objectsPool;
};

}  // namespace game
