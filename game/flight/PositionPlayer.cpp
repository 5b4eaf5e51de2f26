#include "game/flight/PositionPlayer.h"

namespace game {

void PositionPlayer::Register(engine::TypeBuilder<PositionPlayer>& /*t*/) {}

}  // namespace game
