#pragma once
// Data on a target group: the groups that follow it, whether its fullness depends on them, its
// phase in a must-pass chain and a second fallback group.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"

class TargetGroupBase;

enum class MustPassPhaseEnum : std::int32_t {
    Start = 0,
    Middle = 1,
    End = 2,
};
std::span<const gh::EnumEntry<MustPassPhaseEnum>> DescribeEnum(MustPassPhaseEnum*);

class LinkGroupMustPass : public gh::Component {
public:
    bool DependOnNext = false;
    MustPassPhaseEnum MustPassPhase = MustPassPhaseEnum::Middle;
    std::vector<gh::Ref<TargetGroupBase>> NextTargetGroupList;
    gh::Ref<TargetGroupBase> SecondAngryTarget;

    static void Describe(gh::TypeBuilder<LinkGroupMustPass>& t);
};
