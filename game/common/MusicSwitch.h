#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"

namespace game {

// The music button of the menu and of the level pages: turns the music of
// the long-lived sound registry off or on and shows the matching icon; the
// click sounds only when the music comes back on. With no registry nothing
// changes.
void SwitchMusic(const engine::ObjectRef<engine::GameObject>& onIcon,
                 const engine::ObjectRef<engine::GameObject>& offIcon);

}  // namespace game
