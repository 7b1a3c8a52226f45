#include "src/state/RecruitEffectTypeEnum.h"

std::span<const gh::EnumEntry<RecruitEffectTypeEnum>> DescribeEnum(RecruitEffectTypeEnum*) {
    static constexpr gh::EnumEntry<RecruitEffectTypeEnum> entries[] = {
        GH_ENUM_ENTRY(RecruitEffectTypeEnum, Time),
        GH_ENUM_ENTRY(RecruitEffectTypeEnum, Number),
    };
    return entries;
}
