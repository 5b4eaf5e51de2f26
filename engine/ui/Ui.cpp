/*
 * Asks the current world's UiSystem, and answers false when no world is current.
 */
#include "engine/ui/Ui.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Ui::IsPointerOverUi() {
    return World::hasCurrent() && World::current().subsystems().Get<UiSystem>().IsPointerOverUi();
}

}  // namespace engine
