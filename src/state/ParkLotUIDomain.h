#pragma once
// Car-park and arrival levels of one map.

#include <cstdint>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct ParkLotUIDomain {
    static constexpr std::string_view kRecordName = "ParkLotUIDomain";

    std::int32_t lvPark = 1;        // car-park spaces level
    std::int32_t lvEnter = 1;       // car arrival level
    std::int32_t lvEnterWoker = 1;  // passenger arrival level

    static void Describe(gh::RecordFields<ParkLotUIDomain>& f) {
        f.Field("lvPark", &ParkLotUIDomain::lvPark)
            .Field("lvEnter", &ParkLotUIDomain::lvEnter)
            .Field("lvEnterWoker", &ParkLotUIDomain::lvEnterWoker);
    }
};
