#include "src/ui/GuidManagerK2.h"

#include "engine/core/Log.h"
#include "src/state/HubLinks.h"
#include "src/ui/GuidCtrl.h"

void GuidManagerK2::Start() {
    if (CallbackList<>* loadDone = HubLinks::LoadDoneEvent())
        loadDone_ = loadDone->Subscribe(this, [this] { Start4thGuid(); });
}

void GuidManagerK2::OnDestroy() {
    if (loadDone_ == 0) return;
    if (CallbackList<>* loadDone = HubLinks::LoadDoneEvent()) loadDone->Unsubscribe(loadDone_);
    loadDone_ = 0;
}

void GuidManagerK2::StartGuid() {
    GuidCtrl::Instance().EnableGuid();
}

void GuidManagerK2::StopGuid() {
    GuidCtrl::Instance().DisableGuid();
}

void GuidManagerK2::Start4thGuid() {
    gh::Log::Info("GuidManagerK2: the map has loaded");
}

void GuidManagerK2::Describe(gh::TypeBuilder<GuidManagerK2>& t) {
    t.Method("StartGuid", &GuidManagerK2::StartGuid)
        .Method("StopGuid", &GuidManagerK2::StopGuid)
        .Method("Start4thGuid", &GuidManagerK2::Start4thGuid);
}
