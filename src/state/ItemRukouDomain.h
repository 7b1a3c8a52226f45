#pragma once
// An entrance.

#include <cstdint>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct ItemRukouDomain {
    static constexpr std::string_view kRecordName = "ItemRukouDomain";

    std::int32_t idK = 0;           // entrance number
    bool isSHowBtnBuy = true;       // still to be bought
    bool isSHowBtnUpgrade = false;  // its upgrade button shows
    std::int32_t lv = 1;            // entrance level
    std::int32_t time = 10;         // throughput figure shown on its screen
    std::int32_t lineNum = 5;       // queue length in front of it

    static void Describe(gh::RecordFields<ItemRukouDomain>& f) {
        f.Field("idK", &ItemRukouDomain::idK)
            .Field("isSHowBtnBuy", &ItemRukouDomain::isSHowBtnBuy)
            .Field("isSHowBtnUpgrade", &ItemRukouDomain::isSHowBtnUpgrade)
            .Field("lv", &ItemRukouDomain::lv)
            .Field("time", &ItemRukouDomain::time)
            .Field("lineNum", &ItemRukouDomain::lineNum);
    }
};
