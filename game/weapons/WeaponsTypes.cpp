/*
 * Adds the weapons components to the type registry, each under a string equal to its class name.
 */
#include "game/weapons/WeaponsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/BulletsCoverPool.h"
#include "game/weapons/BulletsPool.h"
#include "game/weapons/CasingThrow.h"
#include "game/weapons/EnemyBird.h"
#include "game/weapons/GunController.h"
#include "game/weapons/HeadShotTextAnimation.h"
#include "game/weapons/HeadShotTextsPool.h"
#include "game/weapons/SortingLayerExposer.h"
#include "game/weapons/SparkBehaviours.h"
#include "game/weapons/SparksPool.h"

namespace game {

void RegisterWeaponsTypes(engine::TypeRegistry& registry) {
    // The name is given apart from the type, so renaming a class leaves its registered name
    // unchanged until the string is edited too. A new component in this folder needs its include
    // above and a line here to be registered by this function.
    registry.Add<GunController>("GunController");
    registry.Add<BulletsPool>("BulletsPool");
    registry.Add<SparksPool>("SparksPool");
    registry.Add<BulletsCoverPool>("BulletsCoverPool");
    registry.Add<SparkBehaviours>("SparkBehaviours");
    registry.Add<CasingThrow>("CasingThrow");
    registry.Add<BulletBehaviour>("BulletBehaviour");
    registry.Add<HeadShotTextAnimation>("HeadShotTextAnimation");
    registry.Add<HeadShotTextsPool>("HeadShotTextsPool");
    registry.Add<SortingLayerExposer>("SortingLayerExposer");
    registry.Add<EnemyBird>("EnemyBird");
}

}  // namespace game
