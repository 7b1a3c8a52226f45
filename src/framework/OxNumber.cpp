#include "src/framework/OxNumber.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "src/framework/MoneyUnit.h"

namespace Oxbow {

namespace {

constexpr int kLastUnit = static_cast<int>(MoneyUnit::ZZ);

// The unit table lists every value in order, so the name of n is its n-th entry.
std::string_view UnitName(int n) {
    return gh::EnumInfo<MoneyUnit>::Entries()[static_cast<std::size_t>(n)].name;
}

void AppendInt(std::string& out, std::int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// A short signed decimal text (at most six characters here) as an integer.
std::int64_t SmallValue(std::string_view s) {
    std::int64_t v = 0;
    std::size_t i = s[0] == '-' ? 1 : 0;
    for (; i < s.size(); ++i) v = v * 10 + (s[i] - '0');
    return s[0] == '-' ? -v : v;
}

// Steps from x, the amount in units of 1000^n held exactly as an integer number of thousandths
// (the amount's leading digits only). Returns false when the amount lies past the last unit.
bool FinishMoney(int n, std::int64_t x, std::string& out) {
    while (x > 0 && x < 1000 && n > 0) {
        x *= 1000;
        --n;
    }
    if (n == 0) {
        AppendInt(out, x / 1000);
        return true;
    }
    if (n > kLastUnit) return false;
    // Thousandths to hundredths; the dropped digit is exact, so 5 is a true half.
    const bool negative = x < 0;
    std::int64_t hundredths = (negative ? -x : x) / 10;
    const std::int64_t dropped = (negative ? -x : x) % 10;
    if (dropped > 5 || (dropped == 5 && (hundredths & 1))) ++hundredths;
    if (negative && hundredths != 0) out += '-';
    AppendInt(out, hundredths / 100);
    const std::int64_t frac = hundredths % 100;
    if (frac != 0) {
        out += '.';
        out += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) out += static_cast<char>('0' + frac % 10);
    }
    out += UnitName(n);
    return true;
}

// The money text of an amount given as its plain decimal text.
std::string FormatMoney(std::string_view s) {
    const std::size_t len = s.size();  // a minus sign counts
    const int n = static_cast<int>(len / 3);
    if (n == 0) return std::string(s);
    // x = (v / 1000^(n-1), truncated) / 1000, so x in thousandths is the text's first
    // len - 3(n-1) characters; with 4 or 5 characters n is 1 and that is v itself.
    const std::size_t keep = len >= 6 ? len - 3 * static_cast<std::size_t>(n - 1) : len;
    std::string out;
    if (FinishMoney(n, SmallValue(s.substr(0, keep)), out)) return out;
    // Past the last unit: whole ZZ, truncated toward zero.
    out.assign(s.substr(0, len - 3 * static_cast<std::size_t>(kLastUnit)));
    out += UnitName(kLastUnit);
    return out;
}

// Powers of ten for amounts beyond 64 bits, so that their money text needs one division and a
// few comparisons instead of writing out every digit.
constexpr int kTableDigits = 120;

struct PowersOfTen {
    std::vector<gh::BigInt> positive, negative;  // 10^k and -10^k, k = 0 .. kTableDigits
    PowersOfTen() {
        gh::BigInt p = 1;
        for (int k = 0; k <= kTableDigits; ++k, p *= 10) {
            positive.push_back(p);
            negative.push_back(-p);
        }
    }
};

const PowersOfTen& Tens() {
    static const PowersOfTen tens;
    return tens;
}

}  // namespace

gh::BigInt OxNumber::DeserializeNumber(std::string_view money2) {
    return gh::BigInt::Parse(money2);
}

std::string OxNumber::serializeNumber(const gh::BigInt& currency) {
    if (currency.FitsInt64()) {
        char buf[24];
        auto r = currency.ToChars(buf, buf + sizeof buf);
        return FormatMoney(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    }
    // Count the digits (at least 19 here) against the table, then take the leading ones with
    // one division: q = v / 1000^(n-1), truncated toward zero.
    const PowersOfTen& tens = Tens();
    const bool negative = currency.Sign() < 0;
    auto below = [&](int k) {  // |v| < 10^k
        return negative ? currency > tens.negative[static_cast<std::size_t>(k)]
                        : currency < tens.positive[static_cast<std::size_t>(k)];
    };
    if (!below(kTableDigits)) return FormatMoney(currency.ToString());
    int lo = 18, hi = kTableDigits;  // |v| >= 10^lo (it exceeds 2^63) and |v| < 10^hi
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (below(mid) ? hi : lo) = mid;
    }
    const int digits = hi;
    const int n = (digits + (negative ? 1 : 0)) / 3;
    const gh::BigInt q = currency / tens.positive[static_cast<std::size_t>(3 * (n - 1))];
    std::string out;
    if (FinishMoney(n, q.ToInt64(), out)) return out;
    return FormatMoney(currency.ToString());
}

std::string OxNumber::serializeNumber(std::string_view currency) {
    // The money text is read off the decimal digits, so a coin text is only checked, not made
    // into a number first.
    const std::optional<gh::BigInt::DecimalText> d = gh::BigInt::ScanDecimal(currency);
    if (!d) return serializeNumber(DeserializeNumber(currency));  // throws the parser's error
    if (d->digits.empty()) return "0";
    if (!d->negative) return FormatMoney(d->digits);
    char local[128];
    if (d->digits.size() < sizeof local) {
        local[0] = '-';
        d->digits.copy(local + 1, d->digits.size());
        return FormatMoney(std::string_view(local, d->digits.size() + 1));
    }
    return FormatMoney("-" + std::string(d->digits));
}

std::string OxNumber::GetTimeFormat(int allSec) {
    int h = 0, r = allSec;
    if (allSec >= 3600) {
        h = allSec / 3600;
        r = allSec % 3600;
    }
    int m = 0, s = r;
    if (r >= 60) {
        m = r / 60;
        s = r % 60;
    }
    std::string out;
    if (h != 0) out += std::to_string(h) + "小时";
    if (h != 0 || m != 0) out += std::to_string(m) + "分钟";
    out += std::to_string(s) + "秒";
    return out;
}

namespace {

struct DayUnits {
    const char* day;
    const char* hour;
    const char* minute;
    const char* second;
};

std::string DayText(int allSec, const DayUnits& u) {
    const int days = allSec / 86400;
    const int hours = allSec % 86400 / 3600;
    const int minutes = allSec % 3600 / 60;
    const int seconds = allSec % 60;
    std::string out;
    if (days > 0) {
        out = std::to_string(days) + u.day;
        if (hours > 0) out += std::to_string(hours) + u.hour;
        if (minutes > 0) out += " " + std::to_string(minutes) + u.minute;
        return out;
    }
    // The blank goes in even when nothing stands before it (" 2m 5s").
    if (hours > 0) out = std::to_string(hours) + u.hour;
    if (minutes > 0) out += " " + std::to_string(minutes) + u.minute;
    if (seconds > 0) out += " " + std::to_string(seconds) + u.second;
    return out;
}

}  // namespace

std::string OxNumber::GetTimeFormatDayEng(int allSec) {
    return DayText(allSec, {"d", "h", "m", "s"});
}

std::string OxNumber::GetTimeFormatDayHanZi(int allSec) {
    return DayText(allSec, {"天", "小时", "分钟", "秒"});
}

}  // namespace Oxbow
