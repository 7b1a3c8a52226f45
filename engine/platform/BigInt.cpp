#include "engine/platform/BigInt.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <ostream>

#include "engine/core/Log.h"

static_assert(sizeof(__mpz_struct) == 16 && alignof(__mpz_struct) <= 8,
              "BigInt's inline storage must hold GMP's integer header");
static_assert(GMP_NUMB_BITS == 64 && sizeof(long) == 8, "BigInt assumes 64-bit limbs and longs");

namespace gh {

// Reaches the GMP integer inside a BigInt; lives here so that the header needs no GMP types.
struct BigIntAccess {
    static mpz_ptr Z(BigInt& v) noexcept { return std::launder(reinterpret_cast<mpz_ptr>(v.rep_)); }
    static mpz_srcptr Z(const BigInt& v) noexcept {
        return std::launder(reinterpret_cast<mpz_srcptr>(v.rep_));
    }

    // A read-only GMP view of any value: the live integer when big, else one stack limb.
    struct View {
        mp_limb_t limb;
        __mpz_struct tmp;
        mpz_srcptr ptr;
        explicit View(const BigInt& v) noexcept {
            if (v.isBig_) {
                ptr = Z(v);
                return;
            }
            limb = v.small_ < 0 ? 0 - static_cast<mp_limb_t>(v.small_) : static_cast<mp_limb_t>(v.small_);
            mpz_roinit_n(&tmp, &limb, v.small_ < 0 ? -1 : 1);  // normalises 0 to size 0
            ptr = &tmp;
        }
        View(const View&) = delete;
        View& operator=(const View&) = delete;
    };

    // Makes v hold a fresh GMP integer (v must be small).
    static mpz_ptr InitBig(BigInt& v) noexcept {
        mpz_ptr z = Z(v);
        mpz_init(z);
        v.isBig_ = true;
        return z;
    }

    // Restores the invariant: a big value that fits in int64 goes back inline.
    static void Normalise(BigInt& v) noexcept {
        if (!v.isBig_) return;
        mpz_ptr z = Z(v);
        if (!mpz_fits_slong_p(z)) return;
        long s = mpz_get_si(z);
        mpz_clear(z);
        v.isBig_ = false;
        v.small_ = s;
    }

    // v := f(v, b) for a GMP function f(rop, op1, op2).
    template <class F>
    static void Apply(BigInt& v, const BigInt& b, F f) {
        View vb(b);
        if (v.isBig_) {
            f(Z(v), Z(v), vb.ptr);
        } else {
            View va(v);
            mpz_ptr z = InitBig(v);
            f(z, va.ptr, vb.ptr);
        }
        Normalise(v);
    }

    static void SetZero(BigInt& v) noexcept {
        if (v.isBig_) v.Release();
        v.isBig_ = false;
        v.small_ = 0;
    }
};

using A = BigIntAccess;

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The digits of a valid decimal integer, with its sign; nothing for anything else.
struct Decimal {
    bool negative = false;
    std::string_view digits;  // no leading zeros; empty for zero
};

std::optional<Decimal> Scan(std::string_view text) noexcept {
    std::size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    Decimal d;
    if (b < e && (text[b] == '+' || text[b] == '-')) {
        d.negative = text[b] == '-';
        ++b;
    }
    if (b == e) return std::nullopt;
    for (std::size_t i = b; i < e; ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    while (b < e && text[b] == '0') ++b;
    d.digits = text.substr(b, e - b);
    return d;
}

constexpr std::uint64_t kInt64MinMagnitude = std::uint64_t{1} << 63;

}  // namespace

std::optional<BigInt::DecimalText> BigInt::ScanDecimal(std::string_view text) noexcept {
    std::optional<Decimal> d = Scan(text);
    if (!d) return std::nullopt;
    return DecimalText{d->negative, d->digits};
}

std::optional<BigInt> BigInt::TryParse(std::string_view text) noexcept {
    std::optional<Decimal> d = Scan(text);
    if (!d) return std::nullopt;
    BigInt v;
    if (d->digits.size() <= 19) {  // below 10^19, fits in uint64
        std::uint64_t m = 0;
        for (char c : d->digits) m = m * 10 + static_cast<std::uint64_t>(c - '0');
        if (!d->negative) {
            v = BigInt(m);
        } else if (m <= kInt64MinMagnitude) {
            v.small_ = static_cast<std::int64_t>(0 - m);
        } else {
            v = BigInt(m);
            mpz_neg(A::Z(v), A::Z(v));
        }
        return v;
    }
    // GMP's own parser allows inner white space, so it only ever sees checked digits.
    char local[160];
    std::string heap;
    char* buf = local;
    if (d->digits.size() >= sizeof local) {
        heap.resize(d->digits.size() + 1);
        buf = heap.data();
    }
    d->digits.copy(buf, d->digits.size());
    buf[d->digits.size()] = '\0';
    mpz_ptr z = A::InitBig(v);
    mpz_set_str(z, buf, 10);
    if (d->negative) mpz_neg(z, z);
    return v;  // at least 20 significant digits: never fits int64
}

BigInt BigInt::Parse(std::string_view text) {
    std::optional<BigInt> v = TryParse(text);
    if (!v) {
        constexpr std::size_t kShown = 64;
        std::string shown(text.substr(0, kShown));
        if (text.size() > kShown) shown += "...";
        throw BigIntFormatError("not a decimal integer: \"" + shown + "\"");
    }
    return std::move(*v);
}

std::optional<BigInt> BigInt::TryFromDouble(double d) noexcept {
    if (!std::isfinite(d)) return std::nullopt;
    BigInt v;
    if (std::fabs(d) < 0x1p63) {
        v.small_ = static_cast<std::int64_t>(d);  // truncates toward zero, exact in range
        return v;
    }
    mpz_set_d(A::InitBig(v), d);  // exact: such a double is an integer
    A::Normalise(v);              // -2^63
    return v;
}

BigInt BigInt::FromDouble(double d) noexcept {
    std::optional<BigInt> v = TryFromDouble(d);
    if (v) return std::move(*v);
    Log::Error(std::isnan(d) ? "BigInt: NaN has no integer value, using 0"
                             : "BigInt: an infinite value has no integer value, using 0");
    return BigInt();
}

BigInt BigInt::Pow(const BigInt& base, std::uint32_t exponent) {
    A::View vb(base);
    BigInt r;
    mpz_pow_ui(A::InitBig(r), vb.ptr, exponent);
    A::Normalise(r);
    return r;
}

double BigInt::ToDouble() const noexcept {
    if (!isBig_) return static_cast<double>(small_);
    mpz_srcptr z = A::Z(*this);
    const std::size_t bits = mpz_sizeinbase(z, 2);  // exact for base 2; > 63 here
    const std::size_t shift = bits - 53;
    // The top 53 bits of the magnitude, then round on the bits below them.
    auto bit = [z](std::size_t i) {
        return (mpz_getlimbn(z, static_cast<mp_size_t>(i / 64)) >> (i % 64)) & 1;
    };
    const std::size_t lo = shift / 64, off = shift % 64;
    std::uint64_t mant = mpz_getlimbn(z, static_cast<mp_size_t>(lo)) >> off;
    if (off != 0) mant |= mpz_getlimbn(z, static_cast<mp_size_t>(lo + 1)) << (64 - off);
    mant &= (std::uint64_t{1} << 53) - 1;
    mant |= std::uint64_t{1} << 52;  // the top bit is set by definition of bits
    const bool half = bit(shift - 1) != 0;
    const bool sticky = mpz_scan1(z, 0) < shift - 1;  // lowest set bit is the same in two's complement
    if (half && (sticky || (mant & 1))) ++mant;       // may reach 2^53: still exact
    double r = std::ldexp(static_cast<double>(mant), static_cast<int>(std::min<std::size_t>(shift, 4096)));
    return mpz_sgn(z) < 0 ? -r : r;
}

std::int64_t BigInt::ToInt64() const noexcept {
    if (!isBig_) return small_;
    return mpz_sgn(A::Z(*this)) < 0 ? std::numeric_limits<std::int64_t>::min()
                                    : std::numeric_limits<std::int64_t>::max();
}

int BigInt::Sign() const noexcept {
    if (!isBig_) return (small_ > 0) - (small_ < 0);
    return mpz_sgn(A::Z(*this));
}

std::to_chars_result BigInt::ToChars(char* first, char* last) const noexcept {
    if (!isBig_) return std::to_chars(first, last, small_);
    mpz_srcptr z = A::Z(*this);
    // Room for the sign and GMP's terminating zero; the size estimate may be one digit high.
    const std::size_t need = mpz_sizeinbase(z, 10) + 2;
    const std::size_t room = static_cast<std::size_t>(last - first);
    if (room >= need) {
        mpz_get_str(first, 10, z);
        return {first + std::strlen(first), std::errc{}};
    }
    std::string tmp(need, '\0');
    mpz_get_str(tmp.data(), 10, z);
    const std::size_t len = std::strlen(tmp.c_str());
    if (len > room) return {last, std::errc::value_too_large};
    std::memcpy(first, tmp.data(), len);
    return {first + len, std::errc{}};
}

std::string BigInt::ToString() const {
    if (!isBig_) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, small_);
        return std::string(buf, r.ptr);
    }
    mpz_srcptr z = A::Z(*this);
    std::string s(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, z);
    s.resize(std::strlen(s.c_str()));
    return s;
}

std::ostream& operator<<(std::ostream& os, const BigInt& v) {
    return os << v.ToString();
}

int BigInt::Compare(const BigInt& a, const BigInt& b) noexcept {
    if (!a.isBig_ && !b.isBig_) return (a.small_ > b.small_) - (a.small_ < b.small_);
    // By the invariant a big value lies beyond every small one.
    if (!b.isBig_) return mpz_sgn(A::Z(a));
    if (!a.isBig_) return -mpz_sgn(A::Z(b));
    int c = mpz_cmp(A::Z(a), A::Z(b));
    return (c > 0) - (c < 0);
}

void BigInt::SetUnsigned(std::uint64_t v) {
    mpz_set_ui(A::InitBig(*this), v);  // called only for v > INT64_MAX
}

void BigInt::CopyBigFrom(const BigInt& o) {
    mpz_init_set(A::Z(*this), A::Z(o));
    isBig_ = true;
}

void BigInt::AssignSlow(const BigInt& o) {
    if (this == &o) return;
    if (o.isBig_) {
        if (isBig_)
            mpz_set(A::Z(*this), A::Z(o));  // reuses this value's limbs
        else
            CopyBigFrom(o);
        return;
    }
    Release();
    isBig_ = false;
    small_ = o.small_;
}

void BigInt::Release() noexcept {
    mpz_clear(A::Z(*this));
}

BigInt BigInt::NegateSlow() const {
    BigInt r(*this);
    if (!r.isBig_) {  // INT64_MIN
        mpz_set_ui(A::InitBig(r), kInt64MinMagnitude);
        return r;
    }
    mpz_neg(A::Z(r), A::Z(r));
    A::Normalise(r);
    return r;
}

void BigInt::AddSlow(const BigInt& b) {
    A::Apply(*this, b, mpz_add);
}
void BigInt::SubSlow(const BigInt& b) {
    A::Apply(*this, b, mpz_sub);
}
void BigInt::MulSlow(const BigInt& b) {
    A::Apply(*this, b, mpz_mul);
}

void BigInt::DivSlow(const BigInt& b) {
    if (b.IsZero()) {
        Log::Error("BigInt: division by zero, using 0");
        A::SetZero(*this);
        return;
    }
    A::Apply(*this, b, mpz_tdiv_q);
}

void BigInt::ModSlow(const BigInt& b) {
    if (b.IsZero()) {
        Log::Error("BigInt: remainder by zero, using 0");
        A::SetZero(*this);
        return;
    }
    A::Apply(*this, b, mpz_tdiv_r);
}

}  // namespace gh
