/*
 * Shows the boss's health on a slider and picks the fill colour from a gradient; slider and image
 * may each be unset.
 */
#include "game/level/EagleHealthBar.h"

namespace game {

void EagleHealthBar::SetMaxHealth(int health) {
    if (slider) {
        // The maximum goes first, since the slider clamps its value: 40 set while the maximum is
        // still 10 would show as 10.
        slider->SetMaxValue(static_cast<float>(health));
        slider->SetValue(static_cast<float>(health));
    }
    Tint(1.0f);
}

void EagleHealthBar::UpdateSliderValue(int health) {
    if (!slider) return;
    slider->SetValue(static_cast<float>(health));
    // The slider has clamped the value, so the colour follows what it shows.
    Tint(slider->NormalizedValue());
}

void EagleHealthBar::Tint(float position) {
    if (gradientImage) gradientImage->color = gradientColor.Evaluate(position);
}

void EagleHealthBar::Register(engine::TypeBuilder<EagleHealthBar>& t) {
    t.field("slider", &EagleHealthBar::slider)
        .field("gradientColor", &EagleHealthBar::gradientColor)
        .field("gradientImage", &EagleHealthBar::gradientImage);
}

}  // namespace game
