#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

// The boss's health bar, for every boss kind: a slider whose fill is tinted
// by the fraction of health left. The level controller owns the health.
class EagleHealthBar final : public engine::Component {
public:
    engine::ObjectRef<engine::Slider> slider;
    engine::Gradient gradientColor;
    engine::ObjectRef<engine::Image> gradientImage;

    void SetMaxHealth(int health);
    void UpdateSliderValue(int health);

    static void Register(engine::TypeBuilder<EagleHealthBar>& t);

private:
    void Tint(float position);
};

}  // namespace game
