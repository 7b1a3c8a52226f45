/*
 * Moves the camera for tutorial steps, switches the scene's arrows, makes the camera follow the
 * tutorial car and worker, and starts two phases once loading is done. Start pairs the scene's
 * lists with their enums and subscribes to the load event; from then on Update polls the follow
 * targets whenever guiding is allowed. The steps themselves run in GuidCtrl: a phase is chosen by
 * writing guidContinueID into the all-maps record, which has to happen before EnableGuid is
 * called.
 */
#include "src/ui/GuidManagerK2.h"

#include <string>

#include "engine/core/Log.h"
#include "src/camera/CameraCtrlt.h"
#include "src/data/ConfigManager.h"
#include "src/state/GlobalData.h"
#include "src/state/HubLinks.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/UIManagerK.h"

std::span<const gh::EnumEntry<ArrowPosEnum>> DescribeEnum(ArrowPosEnum*) {
    // Static storage keeps the returned span valid after the call.
    static constexpr gh::EnumEntry<ArrowPosEnum> entries[] = {
        GH_ENUM_ENTRY(ArrowPosEnum, JIQI),
        GH_ENUM_ENTRY(ArrowPosEnum, GENGYISHI),
        GH_ENUM_ENTRY(ArrowPosEnum, PARKLOT),
        GH_ENUM_ENTRY(ArrowPosEnum, ZHAKOU),
    };
    return entries;
}

std::span<const gh::EnumEntry<CamPosJumpDirEnum>> DescribeEnum(CamPosJumpDirEnum*) {
    static constexpr gh::EnumEntry<CamPosJumpDirEnum> entries[] = {
        GH_ENUM_ENTRY(CamPosJumpDirEnum, ENTER),     GH_ENUM_ENTRY(CamPosJumpDirEnum, PARKLOT),
        GH_ENUM_ENTRY(CamPosJumpDirEnum, GENGYISHI), GH_ENUM_ENTRY(CamPosJumpDirEnum, ANJIANJI),
        GH_ENUM_ENTRY(CamPosJumpDirEnum, Machine),   GH_ENUM_ENTRY(CamPosJumpDirEnum, Balloon),
    };
    return entries;
}

namespace {

// Null until the all-maps record exists too, so one test lets callers use saveMultiDomain. It
// doesn't cover saveDomain, which ResumeBalloonGuid tests itself.
GlobalData* Hub() {
    GlobalData* hub = GlobalData::Instance;
    return hub && hub->saveMultiDomain ? hub : nullptr;
}

// A followed agent that went back to its pool or was destroyed is no longer followed.
bool Gone(const gh::Ref<gh::Transform>& t) {
    gh::Transform* live = t.Get();
    return !live || !live->gameObject()->activeInHierarchy();
}

}  // namespace

// Pairs by index, so the scene lists must keep the order of the arrays below. A short list leaves
// the rest unpaired: with three jump points, GENGYISHI and Balloon get none. Runs once, and the
// lookups call it as well, so they work even before Start.
void GuidManagerK2::FillDicts() {
    if (filled_) return;
    filled_ = true;
    static constexpr ArrowPosEnum kArrows[] = {ArrowPosEnum::JIQI, ArrowPosEnum::GENGYISHI, ArrowPosEnum::PARKLOT,
                                               ArrowPosEnum::ZHAKOU};
    for (std::size_t i = 0; i < std::size(kArrows) && i < arrowPosArr.size(); ++i)
        arrowPosDict[kArrows[i]] = arrowPosArr[i];
    // ENTER gets no point here, so a jump to it takes the fallback in SetDirMovePos.
    static constexpr CamPosJumpDirEnum kJumps[] = {CamPosJumpDirEnum::Machine, CamPosJumpDirEnum::PARKLOT,
                                                   CamPosJumpDirEnum::ANJIANJI, CamPosJumpDirEnum::GENGYISHI,
                                                   CamPosJumpDirEnum::Balloon};
    for (std::size_t i = 0; i < std::size(kJumps) && i < camPosJumpList.size(); ++i)
        camPosJumpDict[kJumps[i]] = camPosJumpList[i];
}

void GuidManagerK2::Start() {
    FillDicts();
    HideAllArrow();
    // The two calls exclude each other by map number, 1 for the balloon and 2 for the fourth
    // phase. With no event, loadDone_ stays 0 and OnDestroy has nothing to undo.
    if (CallbackList<>* loadDone = HubLinks::LoadDoneEvent())
        loadDone_ = loadDone->Subscribe(this, [this] {
            ResumeBalloonGuid();
            Start4thGuid();
        });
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

void GuidManagerK2::SetDirMovePos(CamPosJumpDirEnum t, std::function<void()> onEndCallback) {
    FillDicts();
    // The same place is jumped to again (the camera may have moved since), with its callback.
    lastJumpPos = t;
    // Logged before the checks, so jumps that could not be made are listed too.
    jumpLog.push_back(t);
    gh::Transform* point = nullptr;
    if (auto it = camPosJumpDict.find(t); it != camPosJumpDict.end()) point = it->second.Get();
    CameraCtrlt* cam = CameraCtrlt::Instance;
    if (!point || !cam) {
        gh::Log::Warning(std::string("GuidManagerK2: no ") + (point ? "live camera" : "jump point") + " for " +
                         std::string(gh::EnumInfo<CamPosJumpDirEnum>::Name(t)) + "; the step goes on without the jump");
        // Runs the callback at once, before this method returns; a step waiting for the jump's end
        // would otherwise hang.
        if (onEndCallback) onEndCallback();
        return;
    }
    cam->OnCameraJump(point->position(), std::move(onEndCallback), CameraCtrlt::FocusPos::Custom);
}

void GuidManagerK2::ShowArrow(ArrowPosEnum pos) {
    FillDicts();
    auto it = arrowPosDict.find(pos);
    gh::SceneObject* arrow = it == arrowPosDict.end() ? nullptr : it->second.Get();
    if (!arrow) {
        gh::Log::Warning("GuidManagerK2: no arrow " + std::string(gh::EnumInfo<ArrowPosEnum>::Name(pos)));
        return;
    }
    arrow->SetActive(true);
}

void GuidManagerK2::HideAllArrow() {
    // Walks the list rather than the dictionary, so arrows beyond the four paired ones are hidden
    // too.
    for (const auto& a : arrowPosArr)
        if (gh::SceneObject* arrow = a.Get()) arrow->SetActive(false);
}

void GuidManagerK2::HideArrow(ArrowPosEnum pos) {
    FillDicts();
    if (auto it = arrowPosDict.find(pos); it != arrowPosDict.end())
        if (gh::SceneObject* arrow = it->second.Get()) arrow->SetActive(false);
}

void GuidManagerK2::Update() {
    GlobalData* hub = Hub();
    if (!hub || !hub->canGuid) return;
    Follow();
}

void GuidManagerK2::Follow() {
    GuidCtrl* ctrl = GuidCtrl::Existing();
    CameraCtrlt* cam = CameraCtrlt::Instance;
    if (ctrl && ctrl->isGuiding) {
        // The car is stored before GoNextGuid moves the step on, and carSeen_ stops the search by
        // name from repeating. Finding the worker moves no step, and its search waits until the
        // car is no longer followed.
        if (followCar && !carSeen_)
            if (gh::SceneObject* found = gh::SceneObject::Find(std::string(kGuidCarName))) {
                carSeen_ = true;
                car = found->transform();
                ctrl->GoNextGuid();
            }
        if (followWorker && !workerSeen_ && !followCar)
            if (gh::SceneObject* found = gh::SceneObject::Find(std::string(kGuidWorkerName))) {
                workerSeen_ = true;
                worker = found->transform();
            }
    }
    // A target that left the factory ends its follow.
    if (followCar && carSeen_ && Gone(car)) {
        followCar = false;
        if (cam) cam->OnCameraEndFollow();
    }
    if (followWorker && workerSeen_ && Gone(worker)) {
        followWorker = false;
        if (cam) cam->OnCameraEndFollow();
    }
    if (!cam) return;
    // Repeated every frame while the follow lasts; if both are on, the worker's call comes last.
    if (followCar && car) cam->OnCameraStartFollow(car.Get());
    if (followWorker && worker) cam->OnCameraStartFollow(worker.Get());
}

void GuidManagerK2::Start4thGuid() {
    GlobalData* hub = Hub();
    if (!hub || hub->saveMultiDomain->sceneNum != 2) return;
    SaveSceneDomain& all = *hub->saveMultiDomain;
    if (all.guid4Over) {
        StopGuid();
        return;
    }
    UIManagerK* screens = UIManagerK::Existing();
    if (screens && !screens->canvasQueue.empty()) {
        // Waits for open screens to close, repeating all checks each second: a queue emptied after
        // 2.5 seconds starts the phase on the try at about 3. The method is given by name, so a
        // rename must change this string and the entry in Describe.
        Invoke("Start4thGuid", 1.0f);
        return;
    }
    all.guidContinueID = 40;
    all.sceneCanvasShowItemNum = 1;
    GuidCtrl::Instance().EnableGuid();
}

void GuidManagerK2::ResumeBalloonGuid() {
    GlobalData* hub = Hub();
    if (!hub || !hub->saveDomain || hub->saveMultiDomain->sceneNum != 1) return;
    SaveSceneDomain& all = *hub->saveMultiDomain;
    if (!hub->saveDomain->guidDomain.isOverGuid || all.guidBallonOver) return;
    GuidCtrl& ctrl = GuidCtrl::Instance();
    // A running phase keeps its guidContinueID; otherwise the balloon phase restarts from its
    // first step, not from where it stopped.
    if (ctrl.isGuiding) return;
    gh::Log::Info("GuidManagerK2: the balloon phase was left unfinished; it starts again");
    all.guidContinueID = ConfigManager::guidBalloonStartID;
    ctrl.EnableGuid();
}

void GuidManagerK2::Describe(gh::TypeBuilder<GuidManagerK2>& t) {
    t.Field("camPosJumpList", &GuidManagerK2::camPosJumpList)
        .Field("arrowPosArr", &GuidManagerK2::arrowPosArr)
        .Field("worker2ANJJ", &GuidManagerK2::worker2ANJJ)
        .Field("worker2GYS", &GuidManagerK2::worker2GYS)
        .Field("worker2GZT", &GuidManagerK2::worker2GZT)
        .Field("followCar", &GuidManagerK2::followCar)
        .Field("followWorker", &GuidManagerK2::followWorker)
        .Method("StartGuid", &GuidManagerK2::StartGuid)
        .Method("StopGuid", &GuidManagerK2::StopGuid)
        .Method("HideAllArrow", &GuidManagerK2::HideAllArrow)
        .Method("SetCamera", &GuidManagerK2::SetCamera)
        .Method("Start4thGuid", &GuidManagerK2::Start4thGuid);
}
