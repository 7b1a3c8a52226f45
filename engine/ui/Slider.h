#pragma once
// Slider: a value between minValue and maxValue shown as a bar: the fill rectangle spans the
// normalised value of its parent's width (left to right). It displays progress; the player
// does not drag it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace gh {

class Slider final : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded with wholeNumbers); notifies on a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void Awake() override;
    void RefreshFill();

    static void Describe(TypeBuilder<Slider>& b);

private:
    float Clamp(float v) const;
    float value_ = 0.0f;
};

}  // namespace gh
