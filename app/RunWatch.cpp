/*
 * Judges a level run by looking up its pages afresh on each call, so no result is remembered
 * between ticks.
 */
#include "app/RunWatch.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

namespace app {

RunWatch::Outcome RunWatch::outcome() const {
    // Success is asked first and wins if both pages show.
    if (PageShown("/Canvas/SuccessPage")) return Outcome::Won;
    if (PageShown("/Canvas/GameOverPage")) return Outcome::Died;
    return Outcome::Playing;
}

bool RunWatch::countdownShown() const { return PageShown("/Canvas/CountdownPage"); }

bool RunWatch::PageShown(const char* path) const {
    const engine::GameObject* page = engine_.Find(path);
    // A page that does not exist counts as not shown.
    return page && page->activeInHierarchy();
}

}  // namespace app
