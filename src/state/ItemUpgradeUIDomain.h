#pragma once
// A bought station: its levels, production lines and last shown prices. Made only through
// NewStation, which sets the upgrade row id, so a record without a valid row id never exists.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct ItemUpgradeUIDomain {
    static constexpr std::string_view kRecordName = "ItemUpgradeUIDomain";

    std::string nameDL = "底盘";         // station name; the key of its upgrade rows
    std::int32_t idDL = 1;               // station number
    std::int32_t idXL = -11;             // current upgrade row id within the station's rows
    std::int32_t lvPart = 1;             // station level
    std::int32_t lvRuanJian = 1;         // software level (work speed)
    std::int32_t liuShuiNum = 1;         // production lines
    std::int32_t madeNum = 0;            // parts made at this station
    std::string priceSale = "0";         // sale price of one car's part here
    std::int32_t makeEfficiency = 0;     // work-time figure last shown by the station screen
    std::string priceSaleDataGet = "0";  // sale price with the shop's income boost, last shown

    // A newly bought station `idDL` named `nameDL`, on its first upgrade row.
    static ItemUpgradeUIDomain NewStation(std::string nameDL, std::int32_t idDL, std::int32_t idXL = 1);

    static void Describe(gh::RecordFields<ItemUpgradeUIDomain>& f);

private:
    friend struct gh::RecordAccess;  // the reader makes blank records and fills them
    ItemUpgradeUIDomain() = default;

    static void RepairRowId(ItemUpgradeUIDomain& station);
};
