#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace engine {

// A sprite (or a plain tinted box when sprite is empty) filling its
// RectTransform's rect.
class Image final : public Component {
public:
    std::string sprite;
    Color color{};
    bool raycastTarget = true;
    // The part drawn, from the left edge: 1 whole, 0 nothing.
    float fillAmount = 1.0f;

    static void Register(TypeBuilder<Image>& t);
};

}  // namespace engine
