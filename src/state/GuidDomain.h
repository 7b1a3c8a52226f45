#pragma once
// The tutorial state of one map.

#include <cstdint>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct GuidDomain {
    static constexpr std::string_view kRecordName = "GuidDomain";

    std::int32_t guidID = 1;  // first tutorial step
    bool isBuild = false;
    bool isNewScene = false;
    bool isOverGuid = false;  // this map's tutorial is finished

    static void Describe(gh::RecordFields<GuidDomain>& f) {
        f.Field("guidID", &GuidDomain::guidID)
            .Field("isBuild", &GuidDomain::isBuild)
            .Field("isNewScene", &GuidDomain::isNewScene)
            .Field("isOverGuid", &GuidDomain::isOverGuid);
    }
};
