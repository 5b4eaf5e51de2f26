/*
 * Adds the menu's component classes to the registry it is handed, each under a string that repeats
 * its class name; renaming a class leaves that string as it was.
 */
#include "game/menu/MenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/menu/DuckMovement.h"
#include "game/menu/MenuController.h"
#include "game/menu/PurchaseManager.h"
#include "game/menu/UICoinRotation.h"
#include "game/menu/UISceneMovement.h"

namespace game {

void RegisterMenuTypes(engine::TypeRegistry& registry) {
    registry.Add<MenuController>("MenuController");
    registry.Add<PurchaseManager>("PurchaseManager");
    registry.Add<DuckMovement>("DuckMovement");
    registry.Add<UISceneMovement>("UISceneMovement");
    registry.Add<UICoinRotation>("UICoinRotation");
}

}  // namespace game
