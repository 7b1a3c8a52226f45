#pragma once
// The wardrobe.

#include <cstdint>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct GYSUIDomain {
    static constexpr std::string_view kRecordName = "GYSUIDomain";

    std::int32_t lv = 1;
    std::int32_t idK = 1;  // wardrobe number

    static void Describe(gh::RecordFields<GYSUIDomain>& f) {
        f.Field("lv", &GYSUIDomain::lv).Field("idK", &GYSUIDomain::idK);
    }
};
