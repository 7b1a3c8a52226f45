#include "src/state/EconomyMath.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace {

template <class F>
std::string Number(F v) {
    std::ostringstream s;
    s.precision(std::numeric_limits<F>::max_digits10);
    s << v;
    return s.str();
}

template <std::floating_point F>
gh::BigInt CoinsOf(F value, std::string_view what) {
    if (std::isnan(value)) {
        gh::Log::Error(std::string(what) + ": not a number, using 0");
        return gh::BigInt();
    }
    if (std::isinf(value)) {
        const F edge = value > 0 ? std::numeric_limits<F>::max() : std::numeric_limits<F>::lowest();
        gh::Log::Warning(std::string(what) + ": beyond the " + (sizeof(F) == 4 ? "float" : "double") +
                         " range, using " + Number(edge));
        value = edge;
    }
    // Finite: exact, truncating toward zero.
    return *gh::BigInt::TryFromDouble(static_cast<double>(value));
}

std::int32_t IntOf(double value, std::string_view what) {
    constexpr double kTop = 2147483648.0;      // 2^31, first value past the range
    constexpr double kBottom = -2147483649.0;  // first value below it once truncated
    if (std::isnan(value)) {
        gh::Log::Error(std::string(what) + ": not a number, using 0");
        return 0;
    }
    if (value >= kTop) {
        gh::Log::Warning(std::string(what) + ": " + Number(value) + " is above the int range, using " +
                         std::to_string(std::numeric_limits<std::int32_t>::max()));
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= kBottom) {
        gh::Log::Warning(std::string(what) + ": " + Number(value) + " is below the int range, using " +
                         std::to_string(std::numeric_limits<std::int32_t>::min()));
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);  // toward zero, in range
}

template <std::floating_point F>
F DivideOf(F num, F den, F guarded, std::string_view what) {
    if (den == 0) {
        gh::Log::Error(std::string(what) + ": division by zero, using " + Number(guarded));
        return guarded;
    }
    return num / den;
}

}  // namespace

gh::BigInt EconomyMath::ToCoins(float value, std::string_view what) {
    return CoinsOf(value, what);
}
gh::BigInt EconomyMath::ToCoins(double value, std::string_view what) {
    return CoinsOf(value, what);
}

std::int32_t EconomyMath::ToInt32(float value, std::string_view what) {
    return IntOf(static_cast<double>(value), what);  // widening is exact
}
std::int32_t EconomyMath::ToInt32(double value, std::string_view what) {
    return IntOf(value, what);
}

float EconomyMath::Pow(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

float EconomyMath::Divide(float num, float den, float guarded, std::string_view what) {
    return DivideOf(num, den, guarded, what);
}
double EconomyMath::Divide(double num, double den, double guarded, std::string_view what) {
    return DivideOf(num, den, guarded, what);
}

const gh::BigInt& EconomyMath::Unaffordable() {
    static const gh::BigInt value =
        *gh::BigInt::TryFromDouble(static_cast<double>(std::numeric_limits<float>::max()));
    return value;
}

gh::BigInt EconomyMath::ParseCoins(std::string_view text, std::string_view what) {
    if (auto v = gh::BigInt::TryParse(text)) return std::move(*v);
    gh::Log::Error(std::string(what) + ": coin text \"" + std::string(text) +
                   "\" is not a whole number, counted as 0");
    return gh::BigInt();
}

gh::BigInt EconomyMath::ApplyFactor(const gh::BigInt& coins, float factor, std::string_view what) {
    const std::int32_t k = ToInt32(factor * 10000.0f, what);
    return coins * gh::BigInt(k) / gh::BigInt(10000);
}

std::int32_t EconomyMath::SaturatingAdd(std::int32_t a, std::int32_t b) {
    return ClampToInt32(static_cast<std::int64_t>(a) + b);
}

std::int32_t EconomyMath::ClampToInt32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
