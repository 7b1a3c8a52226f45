#pragma once
// Coin amounts between decimal text and BigInt, the short money text every label shows
// ("1.5K", "12.34M") and the duration texts of the advertisement and privilege screens.

#include <string>
#include <string_view>

#include "engine/platform/BigInt.h"

namespace Oxbow {

class OxNumber {
public:
    OxNumber() = delete;

    // Decimal text (optional sign, white space around it) to coins; throws gh::BigIntFormatError.
    static gh::BigInt DeserializeNumber(std::string_view money2);

    // Short money text from the amount's leading digits, two decimals at most, halves to even.
    static std::string serializeNumber(const gh::BigInt& currency);
    // The same for a coin text; throws gh::BigIntFormatError as DeserializeNumber does.
    static std::string serializeNumber(std::string_view currency);

    // "1小时2分钟5秒", "2分钟5秒", "5秒".
    static std::string GetTimeFormat(int allSec);
    // "1d1h 1m", "1h 2m 5s", " 2m 5s" (days drop the seconds; empty for 0).
    static std::string GetTimeFormatDayEng(int allSec);
    // The same with Chinese units.
    static std::string GetTimeFormatDayHanZi(int allSec);
};

}  // namespace Oxbow
