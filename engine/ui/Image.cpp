/*
 * Registers an image's sprite, colour, touch and fill settings as named fields.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::Register(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("fillAmount", &Image::fillAmount);
}

}  // namespace engine
