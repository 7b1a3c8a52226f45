#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/framework/MoneyUnit.h"
#include "src/framework/OxNumber.h"

using gh::BigInt;
using Oxbow::MoneyUnit;
using Oxbow::OxNumber;

namespace {

std::string Digits(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

// The money text worked out step by step with big-integer division and exact fractions, as a
// second opinion on the shortcut OxNumber takes through the decimal text.
std::string ReferenceMoneyText(const BigInt& v) {
    const int len = static_cast<int>(v.ToString().size());
    int n = len / 3;
    BigInt num = v, den = BigInt::Pow(1000, static_cast<std::uint32_t>(n));  // x = num / den
    if (len >= 6) {
        num = v / BigInt::Pow(1000, static_cast<std::uint32_t>(n - 1));
        den = 1000;
    }
    while (num > 0 && num < den && n > 0) {
        num *= 1000;
        --n;
    }
    if (n == 0) return (num / den).ToString();
    const bool negative = num < 0;
    const BigInt scaled = (negative ? -num : num) * 100;
    BigInt hundredths = scaled / den;
    const BigInt twiceRest = scaled % den * 2;
    if (twiceRest > den || (twiceRest == den && hundredths % 2 == 1)) hundredths += 1;
    std::string text = (negative && !hundredths.IsZero() ? "-" : "") + (hundredths / 100).ToString();
    const int frac = static_cast<int>((hundredths % 100).ToInt64());
    if (frac != 0) text += "." + std::to_string(frac / 10) + (frac % 10 ? std::to_string(frac % 10) : "");
    if (n > static_cast<int>(MoneyUnit::ZZ)) return {};  // no unit: not compared
    return text + std::string(gh::EnumInfo<MoneyUnit>::Name(static_cast<MoneyUnit>(n)));
}

}  // namespace

TEST(OxNumber, MoneyTextExamples) {
    struct Case {
        std::string value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"0", "0"},
        {"7", "7"},
        {"251", "251"},
        {"999", "999"},
        {"1000", "1K"},
        {"1005", "1K"},
        {"1225", "1.22K"},
        {"1235", "1.24K"},
        {"1500", "1.5K"},
        {"9999", "10K"},
        {"12345", "12.34K"},
        {"99999", "100K"},
        {"123456", "123K"},
        {"999999", "999K"},
        {"1234567", "1.23M"},
        {"9999999", "10M"},
        {"12345678", "12.34M"},
        {"123456789", "123M"},
        {"1" + Digits('0', 15), "1Quad"},
        {"9000000000000000000", "9Quint"},
        {"1" + Digits('0', 30), "1Non"},
        // Only the leading digits count, then halves go to the even digit.
        {"1005999", "1M"},
        {"1015000", "1.02M"},
        {"12355000", "12.36M"},
        {"1230", "1.23K"},
        {"1200", "1.2K"},
        // The minus sign counts as a character, so negative amounts come out shifted.
        {"-5", "-5"},
        {"-50", "-0.05K"},
        {"-999", "-1K"},
        {"-1234", "-1.23K"},
        {"-12345", "-0.01M"},
        {"-123456", "-0.12M"},
        {"-1234567", "-1.23M"},
        // The largest units, and past them whole ZZ.
        {"1" + Digits('0', 90), "1ZZ"},
        {Digits('9', 93), "999ZZ"},
        {"1" + Digits('0', 93), "1000ZZ"},
        {"-1" + Digits('0', 91), "-10ZZ"},
        {"-1" + Digits('0', 92), "-100ZZ"},
        {"12345" + Digits('0', 200), "12345" + Digits('0', 110) + "ZZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(OxNumber::serializeNumber(BigInt::Parse(c.value)), c.text);
        EXPECT_EQ(OxNumber::serializeNumber(c.value), c.text);
    }
}

TEST(OxNumber, EveryUnitNamesItsPowerOfAThousand) {
    const auto entries = gh::EnumInfo<MoneyUnit>::Entries();
    ASSERT_EQ(entries.size(), 31u);
    const char* names[] = {"N",     "K",    "M",     "B",    "T",   "Quad", "Quint", "Sext",
                           "Sept",  "Oct",  "Non",   "Dec",  "Und", "Duod", "Tred",  "Quat",
                           "Quind", "Sexd", "Septe", "Octo", "Nov", "V",    "RR",    "SS",
                           "TT",    "UU",   "VV",    "WW",   "XX",  "YY",   "ZZ"};
    for (int k = 0; k <= 30; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(static_cast<int>(entries[static_cast<std::size_t>(k)].value), k);
        EXPECT_EQ(entries[static_cast<std::size_t>(k)].name, names[k]);
        if (k > 0) {
            EXPECT_EQ(OxNumber::serializeNumber(BigInt::Pow(1000, static_cast<std::uint32_t>(k)) * 25 / 10),
                      std::string("2.5") + names[k]);
        }
    }
}

TEST(OxNumber, MoneyTextAgreesWithStepByStepArithmetic) {
    std::vector<BigInt> values;
    for (int v = -100000; v <= 100000; ++v) values.emplace_back(v);
    // Around every length up to the last unit, both signs, with digits that exercise rounding.
    for (std::uint32_t k = 3; k <= 92; ++k) {
        const BigInt p = BigInt::Pow(10, k);
        for (const BigInt& tail : {BigInt(0), BigInt(1), p / 200, p / 2000 * 5, p / 2000 * 15})
            for (const BigInt& base : {p, p - 1, p * 1234 / 1000, p * 99995 / 100000})
                for (int sign : {1, -1}) values.push_back((base + tail) * sign);
    }
    for (const BigInt& v : values) {
        const std::string expected = ReferenceMoneyText(v);
        if (expected.empty()) continue;
        ASSERT_EQ(OxNumber::serializeNumber(v), expected) << v;
        ASSERT_EQ(OxNumber::serializeNumber(v.ToString()), expected) << "as a coin text: " << v;
    }
    // The other spellings the strict parse takes read the same as the number.
    for (const char* text : {" +000123456789 ", "-0", "+0", "\t0000\n", "-000001234", "  -1000  "})
        EXPECT_EQ(OxNumber::serializeNumber(std::string_view(text)), OxNumber::serializeNumber(BigInt::Parse(text)))
            << text;
}

TEST(OxNumber, DeserializeNumberIsTheStrictParse) {
    EXPECT_EQ(OxNumber::DeserializeNumber("  -42 "), BigInt(-42));
    EXPECT_EQ(OxNumber::DeserializeNumber("+9000000000000000000000"), BigInt::Pow(10, 21) * 9);
    for (const char* bad : {"", "1 2", "1.5", "1e3", "12K", "--1", "0x1F"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(OxNumber::DeserializeNumber(bad), gh::BigIntFormatError);
        EXPECT_THROW(OxNumber::serializeNumber(std::string_view(bad)), gh::BigIntFormatError);
    }
}
