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

// Shows the icon of the registry's present state, so a scene that starts
// after the music was switched elsewhere does not show the opposite. With no
// registry the icons keep their scene state.
void ShowMusicState(const engine::ObjectRef<engine::GameObject>& onIcon,
                    const engine::ObjectRef<engine::GameObject>& offIcon);

}  // namespace game
