#include "src/ui/GuidCtrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/EnumInfo.h"
#include "src/state/GlobalData.h"

void GuidCtrl::EnableGuid() {
    isGuiding = true;
    ++enableCount;
    GlobalData* hub = GlobalData::Instance;
    const int step = hub && hub->saveMultiDomain ? hub->saveMultiDomain->guidContinueID : -1;
    gh::Log::Info("GuidCtrl: tutorial from step " + std::to_string(step));
}

void GuidCtrl::DisableGuid() {
    if (isGuiding) gh::Log::Info("GuidCtrl: tutorial off");
    isGuiding = false;
}

void GuidCtrl::SetGuidStepDes(GuidStepDesEnum stepDes, gh::Transform*) {
    GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveDomain && hub->saveDomain->guidDomain.isOverGuid) return;  // the tutorial is over
    stepEvents.push_back(stepDes);
    gh::Log::Info("GuidCtrl: step event " + gh::EnumInfo<GuidStepDesEnum>::ToString(stepDes));
}

void GuidCtrl::Describe(gh::TypeBuilder<GuidCtrl>& t) {
    t.Field("isGuiding", &GuidCtrl::isGuiding).Method("EnableGuid", &GuidCtrl::EnableGuid).Method(
        "DisableGuid", &GuidCtrl::DisableGuid);
}
