/*
 * Judges a run by which page is active; the success page is asked first, so it decides if both
 * show.
 */
#include "app/RunWatch.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

namespace app {

RunWatch::Outcome RunWatch::outcome() const {
    if (PageShown(successPage_)) return Outcome::Won;
    if (PageShown(gameOverPage_)) return Outcome::Died;
    return Outcome::Playing;
}

bool RunWatch::countdownShown() const { return PageShown(countdownPage_); }

bool RunWatch::PageShown(engine::PathRef& page) const {
    // A page not found in the world is null and counts as not shown.
    const engine::GameObject* object = page.get(engine_.world());
    return object && object->activeInHierarchy();
}

}  // namespace app
