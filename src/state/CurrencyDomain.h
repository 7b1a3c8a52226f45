#pragma once
// Coins and diamonds of one map. Coins are decimal text of an arbitrary-precision integer.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct CurrencyDomain {
    static constexpr std::string_view kRecordName = "CurrencyDomain";

    std::string money = "20000";      // coins
    std::int32_t diamond = 100;       // diamonds
    std::string infinityMoney = "0";  // the real balance put aside while unlimited coins run

    static void Describe(gh::RecordFields<CurrencyDomain>& f) {
        f.Field("money", &CurrencyDomain::money)
            .Field("diamond", &CurrencyDomain::diamond)
            .Field("infinityMoney", &CurrencyDomain::infinityMoney);
    }
};
