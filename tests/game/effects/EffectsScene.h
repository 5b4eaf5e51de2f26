#pragma once

#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "game/effects/EffectsTypes.h"
#include "game/flight/PlayerController.h"
#include "game/hazards/BulletBird.h"
#include "game/weapons/BulletBehaviour.h"

#include <string>

namespace testing_support {

// An engine with the effect types, bare effect templates and channels that
// start empty (their owners are not registered here to clear them).
class EffectsScene {
public:
    EffectsScene() {
        game::BulletBehaviour::OnBirdWasHit.Clear();
        game::BulletBehaviour::OnBulletHit.Clear();
        game::PlayerController::OnPlayerStruck.Clear();
        game::BulletBird::OnPlayerHitBulletBird.Clear();
    }

    engine::GameObject& Template(const std::string& name) {
        engine::GameObject& prefab = world.engine().world().CreateObject(name);
        prefab.SetTemplate(true);
        return prefab;
    }

    // The children of `parent` with this name that are switched on.
    static int ActiveNamed(const engine::GameObject& parent, const std::string& name) {
        int count = 0;
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            const engine::GameObject& child = *parent.GetChild(i);
            if (child.name == name && child.activeSelf()) ++count;
        }
        return count;
    }

    static int Named(const engine::GameObject& parent, const std::string& name) {
        int count = 0;
        for (std::size_t i = 0; i < parent.childCount(); ++i) count += parent.GetChild(i)->name == name ? 1 : 0;
        return count;
    }

    TestWorld world{[](engine::TypeRegistry& r) { game::RegisterEffectsTypes(r); }};
};

}  // namespace testing_support
