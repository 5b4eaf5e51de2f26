/*
 * Pausing and resuming each set the level controller's flag, the static flag and the time scale
 * together. The back key reads the static flag to choose which of the two to run. Update must
 * therefore go on running at time scale 0, or the key could not resume.
 */
#include "game/level/PauseSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCue.h"
#include "game/common/Shown.h"
#include "game/level/SceneController.h"

namespace game {

namespace {

// With no level controller registered this does nothing, and the rest of the pause still goes
// through.
void SetLevelPaused(bool paused) {
    if (SceneController::instance) SceneController::instance->isGamePaused = paused;
}

}  // namespace

void PauseSystem::Update() {
    if (!engine::Input::BackKeyDown()) return;
    if (isGamePaused) {
        ResumeGame();
    } else {
        PauseGame();
    }
}

void PauseSystem::PauseGame() {
    SetLevelPaused(true);
    SetShown(pausePage, true);
    engine::Time::timeScale = 0.0f;
    isGamePaused = true;
    PlayClick();
}

void PauseSystem::ResumeGame() {
    SetLevelPaused(false);
    SetShown(pausePage, false);
    SetShown(resumePage, true);
    engine::Time::timeScale = 1.0f;
    isGamePaused = false;
    PlayClick();
}

// Restores the time scale alone; the page and both flags stay as they are.
void PauseSystem::ResumeGameOnly() { engine::Time::timeScale = 1.0f; }

void PauseSystem::Register(engine::TypeBuilder<PauseSystem>& t) {
    t.field("pausePage", &PauseSystem::pausePage)
        .field("resumePage", &PauseSystem::resumePage)
        .classField("isGamePaused", &isGamePaused)
        .op("PauseGame", &PauseSystem::PauseGame)
        .op("ResumeGame", &PauseSystem::ResumeGame)
        .op("ResumeGameOnly", &PauseSystem::ResumeGameOnly)
        .onReset([] { isGamePaused = false; });
}

}  // namespace game
