#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

// A UI label drawn inside its RectTransform's rect.
class Text final : public Component {
public:
    std::string text;
    int fontSize = 36;  // reference pixels
    Color color{};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Labels let touches through to what lies beneath unless asked not to.
    bool raycastTarget = false;

    // The harness prints a label as its text.
    std::string HarnessValue() const { return text; }

    static void Register(TypeBuilder<Text>& t);
};

}  // namespace engine
