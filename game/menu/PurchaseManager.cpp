#include "game/menu/PurchaseManager.h"

namespace game {

void PurchaseManager::Register(engine::TypeBuilder<PurchaseManager>& /*t*/) {}

}  // namespace game
