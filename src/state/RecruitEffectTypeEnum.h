#pragma once
// How a staff recruit boost lasts: Time counts its seconds down, Number has no countdown.

#include <span>

#include "engine/reflect/EnumInfo.h"

enum class RecruitEffectTypeEnum {
    Time = 1,
    Number = 2,
};

std::span<const gh::EnumEntry<RecruitEffectTypeEnum>> DescribeEnum(RecruitEffectTypeEnum*);
