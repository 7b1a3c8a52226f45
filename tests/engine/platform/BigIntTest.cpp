#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/BigInt.h"

using gh::BigInt;

namespace {

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

std::string ToText(i128 v) {
    if (v == 0) return "0";
    bool neg = v < 0;
    u128 m = neg ? 0 - static_cast<u128>(v) : static_cast<u128>(v);
    std::string s;
    while (m) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    }
    return neg ? "-" + s : s;
}

BigInt Big(i128 v) {
    return BigInt::Parse(ToText(v));
}

std::string Repeat(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

}  // namespace

TEST(BigInt, ParseAcceptsSignedDecimalWithSurroundingWhiteSpace) {
    struct Case {
        std::string text;
        std::string printed;
        bool fitsInt64;
    };
    const std::vector<Case> cases = {
        {"0", "0", true},
        {"-0", "0", true},
        {"+0", "0", true},
        {"007", "7", true},
        {"  42  ", "42", true},
        {"\t\n\v\f\r-17\r\n", "-17", true},
        {"+123", "123", true},
        {"9223372036854775807", "9223372036854775807", true},
        {"-9223372036854775808", "-9223372036854775808", true},
        {"9223372036854775808", "9223372036854775808", false},
        {"-9223372036854775809", "-9223372036854775809", false},
        {"9999999999999999999", "9999999999999999999", false},
        {"-9999999999999999999", "-9999999999999999999", false},
        {"18446744073709551616", "18446744073709551616", false},
        {"000000000000000000000000000001", "1", true},
        {"-0000000000000000000000000000123", "-123", true},
        {"1" + Repeat('0', 90), "1" + Repeat('0', 90), false},
        {" -" + Repeat('9', 300) + " ", "-" + Repeat('9', 300), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BigInt v = BigInt::Parse(c.text);
        EXPECT_EQ(v.ToString(), c.printed);
        EXPECT_EQ(v.FitsInt64(), c.fitsInt64);
        EXPECT_EQ(BigInt::TryParse(c.text), v);
    }
}

TEST(BigInt, ParseRejectsEverythingElse) {
    const std::vector<std::string> cases = {
        "",
        " ",
        "+",
        "-",
        "+-1",
        "--1",
        "1-",
        "- 5",
        "1 2",
        "1,000",
        "1_000",
        "0x10",
        "1e5",
        "1.0",
        "12a",
        "\xd9\xa1",  // an Arabic-Indic digit
        "\xc2\xa0"
        "5",  // a no-break space
        std::string("5\0", 2),
        std::string(" 1") + Repeat('0', 40) + " 1",  // inner white space that GMP's own parser skips
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_FALSE(BigInt::TryParse(text).has_value());
        EXPECT_THROW(BigInt::Parse(text), gh::BigIntFormatError);
    }
    try {
        BigInt::Parse("12a");
        FAIL();
    } catch (const gh::BigIntFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("\"12a\""), std::string::npos);
    }
}

// Every operation across the 64-bit boundary, against 128-bit arithmetic.
TEST(BigInt, ArithmeticMatchesWideIntegersAcrossThe64BitBoundary) {
    const i128 two63 = static_cast<i128>(1) << 63;
    const std::vector<i128> values = {0,
                                      1,
                                      -1,
                                      2,
                                      -7,
                                      1000,
                                      kMax,
                                      kMin,
                                      kMax - 1,
                                      kMin + 1,
                                      two63,
                                      -two63 - 1,
                                      two63 * 2,
                                      -two63 * 2,
                                      two63 * 3 + 5,
                                      static_cast<i128>(1) << 100,
                                      -(static_cast<i128>(1) << 100) + 12345};
    for (i128 a : values) {
        for (i128 b : values) {
            SCOPED_TRACE(ToText(a) + " op " + ToText(b));
            const BigInt x = Big(a), y = Big(b);
            i128 r;
            if (!__builtin_add_overflow(a, b, &r)) {
                EXPECT_EQ((x + y).ToString(), ToText(r));
                // Equal values have one form, whichever way they were reached.
                EXPECT_EQ((x + y).FitsInt64(), r >= kMin && r <= kMax);
            }
            if (!__builtin_sub_overflow(a, b, &r)) {
                EXPECT_EQ((x - y).ToString(), ToText(r));
            }
            if (!__builtin_mul_overflow(a, b, &r)) {
                EXPECT_EQ((x * y).ToString(), ToText(r));
            }
            if (b != 0) {
                EXPECT_EQ((x / y).ToString(), ToText(a / b));
                EXPECT_EQ((x % y).ToString(), ToText(a % b));
            }
            EXPECT_EQ(x < y, a < b);
            EXPECT_EQ(x == y, a == b);
            EXPECT_EQ(x >= y, a >= b);
        }
        EXPECT_EQ((-Big(a)).ToString(), ToText(-a));
        EXPECT_EQ(Big(a).Sign(), (a > 0) - (a < 0));
    }
}

TEST(BigInt, LargeValueIdentitiesAndPowers) {
    const BigInt p90 = BigInt::Pow(10, 90);
    EXPECT_EQ(p90.ToString(), "1" + Repeat('0', 90));
    const BigInt a = p90 * 7 + BigInt::Parse("123456789123456789123456789");
    const BigInt b = -BigInt::Pow(3, 70);
    EXPECT_EQ(a * b / b, a);
    EXPECT_EQ(a / b * b + a % b, a);
    EXPECT_LT(a % b, BigInt(0) - b);
    EXPECT_EQ((a - a).ToString(), "0");
    EXPECT_TRUE((a - a).FitsInt64());
    EXPECT_EQ(BigInt::Pow(-2, 63), BigInt(kMin));
    EXPECT_TRUE(BigInt::Pow(-2, 63).FitsInt64());
    EXPECT_EQ(BigInt::Pow(2, 64).ToString(), "18446744073709551616");
    EXPECT_EQ(BigInt::Pow(0, 0), BigInt(1));
    EXPECT_EQ(BigInt::Pow(p90, 0), BigInt(1));
    EXPECT_EQ(BigInt(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
    // Division truncates toward zero on both sides of zero.
    EXPECT_EQ(BigInt(-7) / 2, BigInt(-3));
    EXPECT_EQ(BigInt(-7) % 2, BigInt(-1));
    EXPECT_EQ(BigInt(7) / -2, BigInt(-3));
    EXPECT_EQ(BigInt(7) % -2, BigInt(1));
    EXPECT_EQ((-(p90 + 1)) / BigInt::Pow(10, 89), BigInt(-10));
    EXPECT_EQ((-(p90 + 1)) % BigInt::Pow(10, 89), BigInt(-1));
}

TEST(BigInt, DivisionByZeroLogsAndGivesZero) {
    gh::LogCapture log;
    EXPECT_EQ(BigInt(5) / 0, BigInt(0));
    EXPECT_EQ(BigInt(5) % 0, BigInt(0));
    EXPECT_EQ(BigInt::Pow(10, 40) / 0, BigInt(0));
    EXPECT_EQ(BigInt::Pow(10, 40) % 0, BigInt(0));
    EXPECT_EQ(log.Count("BigInt: division by zero, using 0"), 2);
    EXPECT_EQ(log.Count("BigInt: remainder by zero, using 0"), 2);
}

TEST(BigInt, CopiesAndMovesAreIndependentValues) {
    BigInt big = BigInt::Pow(10, 50);
    BigInt copy = big;
    copy += 1;
    EXPECT_EQ(big, BigInt::Pow(10, 50));
    EXPECT_EQ(copy - big, BigInt(1));

    BigInt moved = std::move(copy);
    EXPECT_EQ(moved - big, BigInt(1));
    EXPECT_EQ(copy, BigInt(0));  // NOLINT(bugprone-use-after-move): a moved-from value reads as 0

    BigInt small = 5;
    small = big;  // small takes a big value
    EXPECT_EQ(small, big);
    big = 3;  // big takes a small value
    EXPECT_EQ(big, BigInt(3));
    EXPECT_TRUE(big.FitsInt64());
    small = small;  // self-assignment keeps the value
    EXPECT_EQ(small, BigInt::Pow(10, 50));
    small = std::move(small);
    EXPECT_EQ(small, BigInt::Pow(10, 50));
    small += small;
    EXPECT_EQ(small, BigInt::Pow(10, 50) * 2);
    small *= small;
    EXPECT_EQ(small, BigInt::Pow(10, 100) * 4);
    moved = std::move(small);
    EXPECT_EQ(moved, BigInt::Pow(10, 100) * 4);
}

TEST(BigInt, OrderingAcrossForms) {
    const std::vector<BigInt> ascending = {-BigInt::Pow(10, 40), BigInt(kMin) - 1, BigInt(kMin),
                                           BigInt(-1),           BigInt(0),        BigInt(1),
                                           BigInt(kMax),         BigInt(kMax) + 1, BigInt::Pow(10, 40)};
    for (std::size_t i = 0; i < ascending.size(); ++i)
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            SCOPED_TRACE(ascending[i].ToString() + " vs " + ascending[j].ToString());
            EXPECT_EQ(ascending[i] <=> ascending[j], i <=> j);
            EXPECT_EQ(ascending[i] == ascending[j], i == j);
        }
    EXPECT_TRUE(BigInt::Pow(10, 40) > 0);
    EXPECT_TRUE(0 > -BigInt::Pow(10, 40));
}

TEST(BigInt, ExactConversionFromFloatAndDouble) {
    struct Case {
        double value;
        std::string text;
    };
    const std::vector<Case> doubles = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.99, "0"},
        {-2.9, "-2"},
        {1e15, "1000000000000000"},
        {9007199254740993.0, "9007199254740992"},  // rounds to 2^53 when written
        {0x1p63, "9223372036854775808"},
        {-0x1p63, "-9223372036854775808"},
        {1e20, "100000000000000000000"},
        {-1e30, "-1000000000000000019884624838656"},
        {DBL_MAX, ((BigInt::Pow(2, 53) - 1) * BigInt::Pow(2, 971)).ToString()},
    };
    for (const Case& c : doubles) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BigInt::FromDouble(c.value).ToString(), c.text);
    }
    EXPECT_TRUE(BigInt::FromDouble(-0x1p63).FitsInt64());

    struct FloatCase {
        float value;
        std::string text;
    };
    const std::vector<FloatCase> floats = {
        {1.5f, "1"},
        {16777217.0f, "16777216"},
        {1e20f, "100000002004087734272"},
        {1e38f, "99999996802856924650656260769173209088"},
        {FLT_MAX, "340282346638528859811704183484516925440"},
        {-FLT_MAX, "-340282346638528859811704183484516925440"},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BigInt::FromFloat(c.value).ToString(), c.text);
    }
}

TEST(BigInt, NonFiniteValuesHaveNoIntegerValue) {
    const double bad[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (double d : bad) {
        EXPECT_FALSE(BigInt::TryFromDouble(d).has_value());
        EXPECT_FALSE(BigInt::TryFromFloat(static_cast<float>(d)).has_value());
    }
    gh::LogCapture log;
    EXPECT_EQ(BigInt::FromDouble(std::nan("")), BigInt(0));
    EXPECT_EQ(BigInt::FromFloat(std::numeric_limits<float>::infinity()), BigInt(0));
    EXPECT_EQ(BigInt::FromDouble(-HUGE_VAL), BigInt(0));
    EXPECT_TRUE(log.Has(gh::LogLevel::Error, "BigInt: NaN has no integer value, using 0"));
    EXPECT_EQ(log.Count("BigInt: an infinite value has no integer value, using 0"), 2);
}

TEST(BigInt, ToDoubleRoundsToNearestWithHalvesToEven) {
    const BigInt two64 = BigInt::Pow(2, 64);
    const BigInt ulp = BigInt::Pow(2, 12);  // spacing of doubles just above 2^64
    const BigInt half = BigInt::Pow(2, 11);
    struct Case {
        BigInt value;
        double expected;
    };
    const std::vector<Case> cases = {
        {BigInt(kMax), 0x1p63},
        {BigInt(kMin), -0x1p63},
        {two64 + half, 0x1p64},                 // tie, even stays
        {two64 + half + 1, 0x1p64 + 0x1p12},    // above the tie
        {two64 + half - 1, 0x1p64},             // below the tie
        {two64 + ulp + half, 0x1p64 + 0x1p13},  // tie, odd goes up
        {-(two64 + ulp + half), -(0x1p64 + 0x1p13)},
        {BigInt::FromDouble(DBL_MAX), DBL_MAX},
        {BigInt::FromDouble(DBL_MAX) + BigInt::Pow(2, 970), HUGE_VAL},  // tie past the largest double
        {BigInt::FromDouble(DBL_MAX) + BigInt::Pow(2, 970) - 1, DBL_MAX},
        {BigInt::Pow(10, 400), HUGE_VAL},
        {-BigInt::Pow(10, 400), -HUGE_VAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_EQ(c.value.ToDouble(), c.expected);
    }
    for (double d : {1e19, -1e19, 1.2345e50, 6.02214076e23, 0x1.fffffffffffffp80})
        EXPECT_EQ(BigInt::FromDouble(d).ToDouble(), d);
}

TEST(BigInt, Int64AndTextOutput) {
    EXPECT_EQ(BigInt(-42).ToInt64(), -42);
    EXPECT_EQ(BigInt::Pow(10, 30).ToInt64(), kMax);
    EXPECT_EQ((-BigInt::Pow(10, 30)).ToInt64(), kMin);

    const BigInt v = -BigInt::Pow(10, 30);  // 32 characters
    char buf[40];
    auto r = v.ToChars(buf, buf + 32);  // exactly enough, less than GMP's own estimate
    ASSERT_EQ(r.ec, std::errc{});
    EXPECT_EQ(std::string(buf, r.ptr), v.ToString());
    EXPECT_EQ(v.ToChars(buf, buf + 31).ec, std::errc::value_too_large);
    r = BigInt(-12).ToChars(buf, buf + 3);
    EXPECT_EQ(std::string(buf, r.ptr), "-12");
    EXPECT_EQ(BigInt(-12).ToChars(buf, buf + 2).ec, std::errc::value_too_large);
    EXPECT_EQ(testing::PrintToString(BigInt::Pow(10, 20)), "100000000000000000000");
}
