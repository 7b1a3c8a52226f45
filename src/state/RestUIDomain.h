#pragma once
// A lounge or a gym room.

#include <cstdint>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct RestUIDomain {
    static constexpr std::string_view kRecordName = "RestUIDomain";

    std::int32_t idk = 1;        // room number
    std::int32_t shouHJNum = 0;  // seats or apparatus bought
    std::int32_t lineNum = 5;    // queue length in front of the room
    float time = 10.0f;          // service seconds
    std::int32_t lv = 1;         // room level

    static void Describe(gh::RecordFields<RestUIDomain>& f) {
        f.Field("idk", &RestUIDomain::idk)
            .Field("shouHJNum", &RestUIDomain::shouHJNum)
            .Field("lineNum", &RestUIDomain::lineNum)
            .Field("time", &RestUIDomain::time)
            .Field("lv", &RestUIDomain::lv);
    }
};
