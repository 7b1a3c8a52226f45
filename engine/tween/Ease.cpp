#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace gh {

std::span<const EnumEntry<Ease>> DescribeEnum(Ease*) {
    static constexpr EnumEntry<Ease> entries[] = {
        GH_ENUM_ENTRY(Ease, Linear),       GH_ENUM_ENTRY(Ease, InSine),    GH_ENUM_ENTRY(Ease, OutSine),
        GH_ENUM_ENTRY(Ease, InOutSine),    GH_ENUM_ENTRY(Ease, InQuad),    GH_ENUM_ENTRY(Ease, OutQuad),
        GH_ENUM_ENTRY(Ease, InOutQuad),    GH_ENUM_ENTRY(Ease, InCubic),   GH_ENUM_ENTRY(Ease, OutCubic),
        GH_ENUM_ENTRY(Ease, InOutCubic),   GH_ENUM_ENTRY(Ease, InQuart),   GH_ENUM_ENTRY(Ease, OutQuart),
        GH_ENUM_ENTRY(Ease, InOutQuart),   GH_ENUM_ENTRY(Ease, InQuint),   GH_ENUM_ENTRY(Ease, OutQuint),
        GH_ENUM_ENTRY(Ease, InOutQuint),   GH_ENUM_ENTRY(Ease, InExpo),    GH_ENUM_ENTRY(Ease, OutExpo),
        GH_ENUM_ENTRY(Ease, InOutExpo),    GH_ENUM_ENTRY(Ease, InCirc),    GH_ENUM_ENTRY(Ease, OutCirc),
        GH_ENUM_ENTRY(Ease, InOutCirc),    GH_ENUM_ENTRY(Ease, InBack),    GH_ENUM_ENTRY(Ease, OutBack),
        GH_ENUM_ENTRY(Ease, InOutBack),    GH_ENUM_ENTRY(Ease, InElastic), GH_ENUM_ENTRY(Ease, OutElastic),
        GH_ENUM_ENTRY(Ease, InOutElastic), GH_ENUM_ENTRY(Ease, InBounce),  GH_ENUM_ENTRY(Ease, OutBounce),
        GH_ENUM_ENTRY(Ease, InOutBounce),
    };
    return entries;
}

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;  // overshoot of the back eases
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    if (t == 0.0f || t == 1.0f) return t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (Pow(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                       : (Pow(2.0f * t - 2.0f, 2) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) /
                             2.0f;
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                                  2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) *
                               std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                                      2.0f +
                                  1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

}  // namespace gh
