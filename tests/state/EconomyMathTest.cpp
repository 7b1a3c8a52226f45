// The checked conversions from floating point to coins and ints, and the guarded division.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "src/state/EconomyMath.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(EconomyMath, ToCoinsTruncatesTowardZeroAndHandlesTheEdges) {
    struct Case {
        double value;
        bool isFloat;
        const char* coins;
        const char* log;  // nullptr: no line
    };
    const Case cases[] = {
        {12.99, true, "12", nullptr},
        {-12.99, true, "-12", nullptr},
        {1e30, true, "1000000015047466219876688855040", nullptr},  // the float nearest 1e30, digit for digit
        {kNaN, true, "0", "not a number"},
        {kInf, true, "340282346638528859811704183484516925440", "beyond the float range"},
        {-kInf, true, "-340282346638528859811704183484516925440", "beyond the float range"},
        {34548769200.0, false, "34548769200", nullptr},
        {std::numeric_limits<double>::infinity(), false, nullptr, "beyond the double range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        gh::LogCapture log;
        const gh::BigInt coins = c.isFloat ? EconomyMath::ToCoins(static_cast<float>(c.value), "test")
                                           : EconomyMath::ToCoins(c.value, "test");
        if (c.coins)
            EXPECT_EQ(coins.ToString(), c.coins);
        else
            EXPECT_EQ(coins, *gh::BigInt::TryFromDouble(std::numeric_limits<double>::max()));
        if (c.log)
            EXPECT_TRUE(log.Contains(c.log));
        else
            EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(EconomyMath, ToInt32SaturatesAndMapsNaNToZero) {
    struct Case {
        double value;
        std::int32_t expected;
        bool logged;
    };
    const Case cases[] = {
        {35999.9, 35999, false},
        {-2.7, -2, false},
        {2147483647.9, 2147483647, false},
        {-2147483648.9, -2147483647 - 1, false},
        {2147483648.0, 2147483647, true},
        {-2147483649.0, -2147483647 - 1, true},
        {1e20, 2147483647, true},
        {kInf, 2147483647, true},
        {-kInf, -2147483647 - 1, true},
        {kNaN, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        gh::LogCapture log;
        EXPECT_EQ(EconomyMath::ToInt32(c.value, "test"), c.expected);
        EXPECT_EQ(!log.Lines().empty(), c.logged);
    }
    // A float just below 2^31 does not exist: the float of 2147483647 is 2^31.
    EXPECT_EQ(EconomyMath::ToInt32(2147483647.0f, "test"), 2147483647);
}

TEST(EconomyMath, DivisionByZeroGivesTheGuardedValue) {
    gh::LogCapture log;
    EXPECT_EQ(EconomyMath::Divide(60.0f, 4.0f, -1.0f, "test"), 15.0f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(EconomyMath::Divide(60.0f, 0.0f, -1.0f, "Speed"), -1.0f);
    EXPECT_EQ(EconomyMath::Divide(60.0f, -0.0f, 2.0f, "Speed"), 2.0f);
    EXPECT_EQ(EconomyMath::Divide(1.0, 0.0, 0.5, "Speed"), 0.5);
    EXPECT_EQ(log.Count("Speed: division by zero"), 3);
}

TEST(EconomyMath, FactorsApplyAsWholeTenThousandths) {
    EXPECT_EQ(EconomyMath::ApplyFactor(gh::BigInt(7), 3.6f, "test"), gh::BigInt(25));  // 7 * 36000 / 10000
    EXPECT_EQ(EconomyMath::ApplyFactor(gh::BigInt(7), 1.0f, "test"), gh::BigInt(7));
    EXPECT_EQ(EconomyMath::ApplyFactor(gh::BigInt::Parse("90000000000000000000"), 1.5f, "test").ToString(),
              "135000000000000000000");
}

TEST(EconomyMath, CoinTexts) {
    gh::LogCapture log;
    EXPECT_EQ(EconomyMath::ParseCoins(" 123 ", "test"), gh::BigInt(123));
    EXPECT_EQ(EconomyMath::ParseCoins("-111", "test"), gh::BigInt(-111));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(EconomyMath::ParseCoins("", "test"), gh::BigInt(0));
    EXPECT_EQ(EconomyMath::ParseCoins("1.5K", "test"), gh::BigInt(0));
    EXPECT_EQ(log.Count("counted as 0"), 2);
}

}  // namespace
