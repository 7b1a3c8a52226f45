#pragma once
// Easing curves of the tween engine: the usual in / out / in-out families as plain formulas
// over normalised time. Eases are written by name in data ("OutQuad", "InCubic").

#include <span>

#include "engine/reflect/EnumInfo.h"

namespace gh {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
std::span<const EnumEntry<Ease>> DescribeEnum(Ease*);

// The ease every tween gets unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1] (t is clamped). 0 maps to 0 and 1 to 1; back and elastic
// eases leave [0, 1] in between.
float EaseValue(Ease ease, float t);

}  // namespace gh
