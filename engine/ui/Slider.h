#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace engine {

// A value between minValue and maxValue shown by the fill of an image.
// The value always reads clamped into the range (a reversed range holds its
// minimum) and rounded with wholeNumbers; the fill image's fillAmount follows
// every change.
class Slider final : public Component {
public:
    ObjectRef<Image> fill;

    float value() const { return Constrain(value_); }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Where the value lies in the range, 0..1; 0 when maxValue <= minValue.
    float NormalizedValue() const;

    void SetValue(float newValue);
    // Changing the range or the rounding keeps the value inside the new rules.
    void SetMinValue(float newMin);
    void SetMaxValue(float newMax);
    void SetWholeNumbers(bool whole);

    void Awake() override;
    void OnEnable() override;

    static void Register(TypeBuilder<Slider>& t);

private:
    float Constrain(float raw) const;
    void Refresh();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
