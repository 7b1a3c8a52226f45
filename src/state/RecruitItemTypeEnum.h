#pragma once
// The kinds of staff recruit boost; a map record keeps at most one active boost of each kind.

#include <span>

#include "engine/reflect/EnumInfo.h"

enum class RecruitItemTypeEnum {
    Move = 1,
    JiaGong = 2,
    Enter = 3,
    Sale = 4,
    TmpWorker = 5,
    InstanceEnter = 6,
    InstanceJiaGong = 7,
};

std::span<const gh::EnumEntry<RecruitItemTypeEnum>> DescribeEnum(RecruitItemTypeEnum*);
