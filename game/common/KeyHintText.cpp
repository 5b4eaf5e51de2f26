/*
 * Swaps the label's text whenever the component is enabled without a keyboard present; it never
 * restores the key text afterwards.
 */
#include "game/common/KeyHintText.h"

#include "engine/services/AppServices.h"
#include "engine/ui/Text.h"

namespace game {

void KeyHintText::OnEnable() {
    if (engine::AppServices::current().hasKeyboard()) return;
    if (auto* label = GetComponent<engine::Text>()) label->text = touchText;
}

void KeyHintText::Register(engine::TypeBuilder<KeyHintText>& t) { t.field("touchText", &KeyHintText::touchText); }

}  // namespace game
