/*
 * Binds six UI component classes to string keys in the registry the caller passes in. It keeps no
 * state of its own, so each registry needs its own call.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Add<Canvas>("Canvas");
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Text>("Text");
    registry.Add<Image>("Image");
    registry.Add<Slider>("Slider");
    registry.Add<Button>("Button");
}

}  // namespace engine
