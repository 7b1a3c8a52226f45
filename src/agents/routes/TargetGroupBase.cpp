/*
 * Gives groups and areas their route id from the configured name on waking, and reports the
 * must-pass phase.
 */
#include "src/agents/routes/TargetGroupBase.h"

#include "src/agents/links/LinkGroupMustPass.h"
#include "src/agents/routes/OxPath.h"
#include "src/agents/routes/TargetBase.h"

int TargetGroupBase::MustPassPhaseValue() const {
    const LinkGroupMustPass* m = linkGroupMustPass.Get();
    return static_cast<int>(m ? m->MustPassPhase : MustPassPhaseEnum::Middle);
}

void TargetGroupBase::ResolveTargetType() {
    if (TargetName.empty()) return;
    const TargetEnum id = OxPath::StringToTargetEnum(TargetName);
    // A name that does not parse leaves TargetType as configured, so a bad name cannot wipe an id
    // that was set directly.
    if (id != TargetEnum::None) TargetType = id;
}

void TargetGroupBase::Awake() { ResolveTargetType(); }

void TargetGroupBase::Describe(gh::TypeBuilder<TargetGroupBase>& t) {
    t.Base<gh::Component>()
        .Field("TargetName", &TargetGroupBase::TargetName)
        .Field("TargetType", &TargetGroupBase::TargetType)
        .Field("Weight", &TargetGroupBase::Weight)
        .Field("AngryTarget", &TargetGroupBase::AngryTarget);
}
