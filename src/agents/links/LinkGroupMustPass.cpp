/*
 * Gives the reflection layer the phase names and the fields of a group's following-group data; no
 * selection logic runs here.
 */
#include "src/agents/links/LinkGroupMustPass.h"

#include "src/agents/routes/TargetGroupBase.h"

// The pointer is never read; its type picks this overload for the enum.
std::span<const gh::EnumEntry<MustPassPhaseEnum>> DescribeEnum(MustPassPhaseEnum*) {
    static constexpr gh::EnumEntry<MustPassPhaseEnum> entries[] = {
        GH_ENUM_ENTRY(MustPassPhaseEnum, Start),
        GH_ENUM_ENTRY(MustPassPhaseEnum, Middle),
        GH_ENUM_ENTRY(MustPassPhaseEnum, End),
    };
    // The table is static, so the returned span stays valid after the call.
    return entries;
}

void LinkGroupMustPass::Describe(gh::TypeBuilder<LinkGroupMustPass>& t) {
    t.Base<gh::Component>()
        .Field("DependOnNext", &LinkGroupMustPass::DependOnNext)
        .Field("MustPassPhase", &LinkGroupMustPass::MustPassPhase)
        .Field("NextTargetGroupList", &LinkGroupMustPass::NextTargetGroupList)
        .Field("SecondAngryTarget", &LinkGroupMustPass::SecondAngryTarget);
}
