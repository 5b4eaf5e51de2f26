#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

// Text placed in the world at its object, drawn among the sprites.
class TextMesh final : public Component {
public:
    // One font size step is a tenth of a world unit at characterSize 1.
    static constexpr float kWorldUnitsPerFontSize = 0.1f;

    std::string text;
    float characterSize = 1.0f;
    int fontSize = 10;
    Color color{};
    // The point of the text block that sits at the object's position.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Height of one line in world units, before the object's scale.
    float LineHeight() const { return characterSize * static_cast<float>(fontSize) * kWorldUnitsPerFontSize; }
    // The harness prints world text as its text.
    std::string HarnessValue() const { return text; }

    static void Register(TypeBuilder<TextMesh>& t);
};

}  // namespace engine
