#pragma once
// The economy's one way from floating point to coins and whole numbers, its guarded division and
// its reading of coin texts. Prices and rates are computed in float (the software cost in
// double); every result that becomes coins or an int goes through here, so NaN, infinities and
// values out of range are handled the same way everywhere and leave a log line.

#include <cfloat>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/platform/BigInt.h"

// Prices must round the same on every machine: float expressions are evaluated in float (no wider
// intermediate precision), and the build turns off fused multiply-add contraction.
static_assert(FLT_EVAL_METHOD == 0, "the economy needs float expressions evaluated in float");

class EconomyMath {
public:
    EconomyMath() = delete;

    // Truncates toward zero to coins. NaN gives 0; an infinity gives the largest finite value of
    // its type with the same sign (a cost past the float range stays out of reach rather than
    // becoming free). `what` names the formula in the log line.
    static gh::BigInt ToCoins(float value, std::string_view what);
    static gh::BigInt ToCoins(double value, std::string_view what);

    // Truncates toward zero to a 32-bit integer. NaN gives 0; infinities and values out of range
    // give the nearest end of the int range.
    static std::int32_t ToInt32(float value, std::string_view what);
    static std::int32_t ToInt32(double value, std::string_view what);

    // base^exponent in single precision, correctly rounded: the double-precision power rounded
    // once to float (the C library's powf may land one float off for some inputs).
    static float Pow(float base, float exponent);

    // num / den; a zero divisor logs an error and gives `guarded` instead.
    static float Divide(float num, float den, float guarded, std::string_view what);
    static double Divide(double num, double den, double guarded, std::string_view what);

    // The coins of a cost that has no usable value (a missing table row, a zero divisor): the
    // largest float as coins, which no early or middle game balance reaches.
    static const gh::BigInt& Unaffordable();

    // A coin text as coins; a text that is not a decimal integer logs an error and counts as 0.
    static gh::BigInt ParseCoins(std::string_view text, std::string_view what);

    // coins × factor applied as whole ten-thousandths: coins × trunc(factor × 10000) / 10000.
    static gh::BigInt ApplyFactor(const gh::BigInt& coins, float factor, std::string_view what);

    // a + b held within the int32 range.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);
    // An int64 held within the int32 range.
    static std::int32_t ClampToInt32(std::int64_t v);
};
