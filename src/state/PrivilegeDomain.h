#pragma once
// Privileges redeemed for one map.

#include <cstdint>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct PrivilegeDomain {
    static constexpr std::string_view kRecordName = "PrivilegeDomain";

    bool addDia = false;
    bool addCoin = false;
    bool infinityCoin = false;  // unlimited coins
    bool removeAdShop = false;
    bool removeAdPopup = false;
    bool removeAdDuoble = false;
    bool removeAdRecruit = false;
    std::int32_t allsec = 0;  // seconds left of unlimited coins (0 in saves from before it was kept)

    static void Describe(gh::RecordFields<PrivilegeDomain>& f) {
        f.Field("addDia", &PrivilegeDomain::addDia)
            .Field("addCoin", &PrivilegeDomain::addCoin)
            .Field("infinityCoin", &PrivilegeDomain::infinityCoin)
            .Field("removeAdShop", &PrivilegeDomain::removeAdShop)
            .Field("removeAdPopup", &PrivilegeDomain::removeAdPopup)
            .Field("removeAdDuoble", &PrivilegeDomain::removeAdDuoble)
            .Field("removeAdRecruit", &PrivilegeDomain::removeAdRecruit)
            .Field("allsec", &PrivilegeDomain::allsec);
    }
};
