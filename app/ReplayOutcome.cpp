/*
 * Sums up a run in one line of text. The boss's fall is caught tick by tick in Note, while the
 * rest is read from the level only when Line is called.
 */
#include "app/ReplayOutcome.h"

#include "app/FieldReader.h"
#include "app/Session.h"

#include "game/level/SceneController.h"

namespace app {

ReplayOutcome::ReplayOutcome(Session& session) : session_(session), watch_(session.engine()) {}

void ReplayOutcome::Note() {
    // Looked up anew on each call, since it is null while no level is in play; such a tick notes
    // nothing.
    const game::SceneController* level = game::SceneController::instance.get();
    // The first tick that finds the boss killed is kept: once bossTick_ is set, later calls leave
    // it alone.
    if (!bossTick_ && level && level->_enemyBirdKilled()) bossTick_ = session_.engine().tickCount();
}

std::string ReplayOutcome::Line() const {
    const std::string ticks = std::to_string(session_.engine().tickCount()) + " ticks";
    const game::SceneController* level = game::SceneController::instance.get();
    if (!level) return "no level in play, " + ticks;
    const RunWatch::Outcome outcome = watch_.outcome();
    const char* result = outcome == RunWatch::Outcome::Won    ? "won"
                         : outcome == RunWatch::Outcome::Died ? "lost"
                                                              : "still flying";
    const auto read = [this](const char* field) { return FieldReader::Read(session_, field).dump(); };
    std::string line = std::string(result) + ", score " + std::to_string(level->score) + ", coins " +
                       read("SceneController.coins") + ", diamonds " + read("SceneController.diamonds");
    line += bossTick_ ? ", boss down at tick " + std::to_string(*bossTick_) : ", boss not down";
    return line + ", " + ticks;
}

}  // namespace app
