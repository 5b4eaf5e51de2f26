#include "engine/ui/Ui.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Ui::IsPointerOverUi() { return Engine::hasCurrent() && Engine::current().ui().IsPointerOverUi(); }

}  // namespace engine
