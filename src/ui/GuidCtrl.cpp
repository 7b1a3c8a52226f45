#include "src/ui/GuidCtrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/EnumInfo.h"
#include "src/services/NativeBridgeManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/screens/PelinData.h"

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

void GuidCtrl::JudgeForPelin(int id, bool isBuild) {
    switch (id) {
        case 1: NativeBridgeManager::SendGuidEvent(PelinData::guid1); break;
        case 12: NativeBridgeManager::SendGuidEvent(PelinData::guid2); break;
        case 18: NativeBridgeManager::SendGuidEvent(PelinData::guid3); break;
        case 24: NativeBridgeManager::SendGuidEvent(PelinData::guid4); break;
        case 40: NativeBridgeManager::SendGuidEvent(PelinData::guid12); break;
        case 103: NativeBridgeManager::SendGuidEvent(PelinData::guid5); break;
        case 203: NativeBridgeManager::SendGuidEvent(PelinData::guid6); break;
        default: break;
    }
    if (!isBuild) return;
    const GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveMultiDomain && hub->saveMultiDomain->sceneNum == 2) return;
    switch (id) {
        case 2: NativeBridgeManager::SendGuidEvent(PelinData::guid7); break;
        case 3: NativeBridgeManager::SendGuidEvent(PelinData::guid8); break;
        case 4: NativeBridgeManager::SendGuidEvent(PelinData::guid9); break;
        case 5: NativeBridgeManager::SendGuidEvent(PelinData::guid10); break;
        case 6: NativeBridgeManager::SendGuidEvent(PelinData::guid11); break;
        default: break;
    }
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
