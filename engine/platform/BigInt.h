#pragma once
// BigInt: the arbitrary-precision signed integer that coins are held in. A value that fits in
// 64 bits is kept inline, so copies, comparisons and sums of such amounts never touch the heap;
// a larger value holds a GMP integer in opaque storage (GMP's headers stay inside BigInt.cpp).
// Division and remainder truncate toward zero. Parsing is strict: optional white space, an
// optional sign, ASCII digits, optional white space.

#include <charconv>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace gh {

// Raised by BigInt::Parse for a text that is not a decimal integer.
class BigIntFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class BigInt {
public:
    BigInt() noexcept : small_(0) {}

    // Any built-in integer converts implicitly, so `coins + 1` and `coins > 0` read naturally.
    template <std::integral T>
    requires(!std::same_as<T, bool>) BigInt(T v)
    noexcept : small_(0) {
        if constexpr (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)) {
            small_ = static_cast<std::int64_t>(v);
        } else if (v <= static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
            small_ = static_cast<std::int64_t>(v);
        } else {
            SetUnsigned(static_cast<std::uint64_t>(v));
        }
    }

    BigInt(const BigInt& o) {
        if (o.isBig_)
            CopyBigFrom(o);
        else
            small_ = o.small_;
    }
    BigInt(BigInt&& o) noexcept : isBig_(o.isBig_) { StealRep(o); }
    BigInt& operator=(const BigInt& o) {
        if (!isBig_ && !o.isBig_) {
            small_ = o.small_;
            return *this;
        }
        AssignSlow(o);
        return *this;
    }
    BigInt& operator=(BigInt&& o) noexcept {
        if (this != &o) {
            if (isBig_) Release();
            isBig_ = o.isBig_;
            StealRep(o);
        }
        return *this;
    }
    ~BigInt() {
        if (isBig_) Release();
    }

    // Strict decimal parse; throws BigIntFormatError naming the text.
    static BigInt Parse(std::string_view text);
    // The same grammar without raising.
    static std::optional<BigInt> TryParse(std::string_view text) noexcept;
    // What Parse reads, without making the number: the sign and the digits without leading
    // zeros (empty for zero), or empty when Parse would refuse the text.
    struct DecimalText {
        bool negative = false;
        std::string_view digits;
    };
    static std::optional<DecimalText> ScanDecimal(std::string_view text) noexcept;

    // Exact conversion, truncating toward zero (every float and double beyond 2^53 is already an
    // integer and converts digit for digit). NaN and infinities have no integer value: the Try forms
    // return nothing, the plain forms log an error and return 0.
    static std::optional<BigInt> TryFromDouble(double d) noexcept;
    static std::optional<BigInt> TryFromFloat(float f) noexcept { return TryFromDouble(f); }
    static BigInt FromDouble(double d) noexcept;
    static BigInt FromFloat(float f) noexcept { return FromDouble(f); }

    // base^exponent (0^0 is 1).
    static BigInt Pow(const BigInt& base, std::uint32_t exponent);

    // Nearest double, halves to even; ±infinity beyond the double range.
    double ToDouble() const noexcept;
    bool FitsInt64() const noexcept { return !isBig_; }
    // The value clamped to the int64 range.
    std::int64_t ToInt64() const noexcept;
    int Sign() const noexcept;
    bool IsZero() const noexcept { return !isBig_ && small_ == 0; }

    // Plain decimal text: an optional '-' and digits.
    std::string ToString() const;
    // The same text into [first, last) without allocating, in the manner of std::to_chars.
    std::to_chars_result ToChars(char* first, char* last) const noexcept;

    BigInt operator-() const {
        if (!isBig_ && small_ != std::numeric_limits<std::int64_t>::min()) return BigInt(-small_);
        return NegateSlow();
    }
    BigInt& operator+=(const BigInt& b) {
        std::int64_t r;
        if (!isBig_ && !b.isBig_ && !__builtin_add_overflow(small_, b.small_, &r)) {
            small_ = r;
            return *this;
        }
        AddSlow(b);
        return *this;
    }
    BigInt& operator-=(const BigInt& b) {
        std::int64_t r;
        if (!isBig_ && !b.isBig_ && !__builtin_sub_overflow(small_, b.small_, &r)) {
            small_ = r;
            return *this;
        }
        SubSlow(b);
        return *this;
    }
    BigInt& operator*=(const BigInt& b) {
        std::int64_t r;
        if (!isBig_ && !b.isBig_ && !__builtin_mul_overflow(small_, b.small_, &r)) {
            small_ = r;
            return *this;
        }
        MulSlow(b);
        return *this;
    }
    // Division by zero logs an error and gives 0.
    BigInt& operator/=(const BigInt& b) {
        if (!isBig_ && !b.isBig_ && b.small_ != 0 &&
            !(b.small_ == -1 && small_ == std::numeric_limits<std::int64_t>::min())) {
            small_ /= b.small_;
            return *this;
        }
        DivSlow(b);
        return *this;
    }
    // Remainder with the dividend's sign; by zero logs an error and gives 0.
    BigInt& operator%=(const BigInt& b) {
        if (!isBig_ && !b.isBig_ && b.small_ != 0 && b.small_ != -1) {
            small_ %= b.small_;
            return *this;
        }
        ModSlow(b);
        return *this;
    }

    friend BigInt operator+(BigInt a, const BigInt& b) {
        a += b;
        return a;
    }
    friend BigInt operator-(BigInt a, const BigInt& b) {
        a -= b;
        return a;
    }
    friend BigInt operator*(BigInt a, const BigInt& b) {
        a *= b;
        return a;
    }
    friend BigInt operator/(BigInt a, const BigInt& b) {
        a /= b;
        return a;
    }
    friend BigInt operator%(BigInt a, const BigInt& b) {
        a %= b;
        return a;
    }

    friend bool operator==(const BigInt& a, const BigInt& b) noexcept {
        if (!a.isBig_ && !b.isBig_) return a.small_ == b.small_;
        return Compare(a, b) == 0;
    }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) noexcept {
        if (!a.isBig_ && !b.isBig_) return a.small_ <=> b.small_;
        return Compare(a, b) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& os, const BigInt& v);

private:
    // Size of GMP's integer header (checked against the real one in BigInt.cpp).
    static constexpr std::size_t kRepBytes = 16;

    void StealRep(BigInt& o) noexcept {
        if (isBig_) {
            std::memcpy(rep_, o.rep_, kRepBytes);
            o.isBig_ = false;
        } else {
            small_ = o.small_;
        }
        o.small_ = 0;
    }

    static int Compare(const BigInt& a, const BigInt& b) noexcept;
    void SetUnsigned(std::uint64_t v);
    void CopyBigFrom(const BigInt& o);
    void AssignSlow(const BigInt& o);
    void Release() noexcept;
    BigInt NegateSlow() const;
    void AddSlow(const BigInt& b);
    void SubSlow(const BigInt& b);
    void MulSlow(const BigInt& b);
    void DivSlow(const BigInt& b);
    void ModSlow(const BigInt& b);

    friend struct BigIntAccess;

    union {
        std::int64_t small_;                       // the value, while !isBig_
        alignas(8) unsigned char rep_[kRepBytes];  // a live GMP integer, while isBig_
    };
    // Invariant: isBig_ exactly when the value does not fit in int64, so equal values have one form.
    bool isBig_ = false;
};

}  // namespace gh
