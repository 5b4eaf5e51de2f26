/*
 * Registers a label's text, font size, colour, alignment and touch setting as named fields.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Register(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
