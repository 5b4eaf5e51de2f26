#include "engine/ui/Slider.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace engine {

float Slider::Constrain(float raw) const {
    // A reversed range holds only its minimum, so constraining twice changes nothing.
    const float clamped = maxValue_ < minValue_ ? minValue_ : Mathf::Clamp(raw, minValue_, maxValue_);
    return wholeNumbers_ ? std::nearbyint(clamped) : clamped;
}

float Slider::NormalizedValue() const {
    if (maxValue_ <= minValue_) return 0.0f;
    return Mathf::Clamp01((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::Refresh() {
    value_ = Constrain(value_);
    if (Image* image = fill.get()) image->fillAmount = NormalizedValue();
}

void Slider::SetValue(float newValue) {
    value_ = newValue;
    Refresh();
}

void Slider::SetMinValue(float newMin) {
    value_ = value();
    minValue_ = newMin;
    Refresh();
}

void Slider::SetMaxValue(float newMax) {
    value_ = value();
    maxValue_ = newMax;
    Refresh();
}

void Slider::SetWholeNumbers(bool whole) {
    value_ = value();
    wholeNumbers_ = whole;
    Refresh();
}

// Files set the fields raw; bring the value and the fill in line on wake.
void Slider::Awake() { Refresh(); }

void Slider::OnEnable() { Refresh(); }

void Slider::Register(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("value", &Slider::value_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("fill", &Slider::fill);
}

}  // namespace engine
