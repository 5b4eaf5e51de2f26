#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Text.h"

#include <string>

// The pages' own way with optional parts: a part the scene leaves out is
// simply skipped.
namespace game {

inline void SetShown(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void Show(const engine::ObjectRef<engine::GameObject>& object) { SetShown(object, true); }

inline void Hide(const engine::ObjectRef<engine::GameObject>& object) { SetShown(object, false); }

inline void ShowNumber(const engine::ObjectRef<engine::Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}

}  // namespace game
