#pragma once
// One slot of the build list.

#include <cstdint>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct ItemBuildUIDomain {
    static constexpr std::string_view kRecordName = "ItemBuildUIDomain";

    std::int32_t idK = 0;      // slot number
    bool isBuildDone = false;  // its building is built
    bool isCanClick = false;   // the next slot that can be bought

    static void Describe(gh::RecordFields<ItemBuildUIDomain>& f) {
        f.Field("idK", &ItemBuildUIDomain::idK)
            .Field("isBuildDone", &ItemBuildUIDomain::isBuildDone)
            .Field("isCanClick", &ItemBuildUIDomain::isCanClick);
    }
};
