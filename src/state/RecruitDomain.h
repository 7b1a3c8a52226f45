#pragma once
// An active staff recruit boost.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/RecordFields.h"
#include "src/state/RecruitEffectTypeEnum.h"
#include "src/state/RecruitItemTypeEnum.h"

struct RecruitDomain {
    static constexpr std::string_view kRecordName = "RecruitDomain";

    std::int32_t idK = 0;  // recruit row id
    RecruitItemTypeEnum itemType = RecruitItemTypeEnum::Enter;
    RecruitEffectTypeEnum effectType = RecruitEffectTypeEnum::Time;
    float effectVal = 0.0f;          // strength of the effect
    std::int32_t timeCD = 0;         // seconds left
    std::optional<std::string> pic;  // picture name of the recruit row; absent in a new record

    static void Describe(gh::RecordFields<RecruitDomain>& f) {
        f.Field("idK", &RecruitDomain::idK)
            .Field("itemType", &RecruitDomain::itemType)
            .Field("effectType", &RecruitDomain::effectType)
            .Field("effectVal", &RecruitDomain::effectVal)
            .Field("timeCD", &RecruitDomain::timeCD)
            .Field("pic", &RecruitDomain::pic);
    }
};
