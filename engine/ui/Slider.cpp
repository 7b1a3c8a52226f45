#include "engine/ui/Slider.h"

#include <cmath>

namespace gh {

void Slider::Describe(TypeBuilder<Slider>& b) {
    b.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Clamp(float v) const {
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    if (!(v == v)) v = lo;  // NaN
    v = std::fmin(std::fmax(v, lo), hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    float t = (Clamp(value_) - minValue) / (maxValue - minValue);
    return std::fmin(std::fmax(t, 0.0f), 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    RefreshFill();
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::Awake() {
    value_ = Clamp(value_);
    RefreshFill();
}

void Slider::RefreshFill() {
    RectTransform* fill = fillRect.Get();
    if (!fill) return;
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = normalizedValue();
}

}  // namespace gh
