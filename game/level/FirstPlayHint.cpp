/*
 * Shows or hides the hint object on each enable; both the level-one high score and the scene 1
 * boss flag must read 0 to show it.
 */
#include "game/level/FirstPlayHint.h"

#include "engine/services/PlayerPrefs.h"
#include "game/common/Shown.h"
#include "game/menu/PreferenceKeys.h"

namespace game {

void FirstPlayHint::OnEnable() { SetShown(hint, PlayerIsNew()); }

bool FirstPlayHint::PlayerIsNew() {
    return engine::PlayerPrefs::GetInt(pref_key::kLevelOneHighScore) == 0 &&
           engine::PlayerPrefs::GetInt(pref_key::kEagleKilled) == 0;
}

void FirstPlayHint::Register(engine::TypeBuilder<FirstPlayHint>& t) { t.field("hint", &FirstPlayHint::hint); }

}  // namespace game
