#include "src/state/RecruitItemTypeEnum.h"

std::span<const gh::EnumEntry<RecruitItemTypeEnum>> DescribeEnum(RecruitItemTypeEnum*) {
    static constexpr gh::EnumEntry<RecruitItemTypeEnum> entries[] = {
        GH_ENUM_ENTRY(RecruitItemTypeEnum, Move),
        GH_ENUM_ENTRY(RecruitItemTypeEnum, JiaGong),
        GH_ENUM_ENTRY(RecruitItemTypeEnum, Enter),
        GH_ENUM_ENTRY(RecruitItemTypeEnum, Sale),
        GH_ENUM_ENTRY(RecruitItemTypeEnum, TmpWorker),
        GH_ENUM_ENTRY(RecruitItemTypeEnum, InstanceEnter),
        GH_ENUM_ENTRY(RecruitItemTypeEnum, InstanceJiaGong),
    };
    return entries;
}
