#pragma once
// The tutorial's hand on the world: jumps the live camera to fixed points when a step asks for
// it, keeps the camera on the tutorial's worker or car while the agents' step events ask for
// it, shows and hides the factory's arrows, starts and stops the tutorial controller for the
// game state, and starts the second map's phase once that map has loaded.
//
// Jump points (camPosJumpList, in this order): Machine, PARKLOT, ANJIANJI, GENGYISHI, and on
// the first map Balloon. Arrows (arrowPosArr): JIQI, GENGYISHI, PARKLOT, ZHAKOU.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"
#include "src/state/CallbackList.h"

enum class ArrowPosEnum : std::int32_t { JIQI = 0, GENGYISHI = 1, PARKLOT = 2, ZHAKOU = 3 };
std::span<const gh::EnumEntry<ArrowPosEnum>> DescribeEnum(ArrowPosEnum*);

enum class CamPosJumpDirEnum : std::int32_t {
    ENTER = 0,
    PARKLOT = 1,
    GENGYISHI = 2,
    ANJIANJI = 3,
    Machine = 4,
    Balloon = 5,
};
std::span<const gh::EnumEntry<CamPosJumpDirEnum>> DescribeEnum(CamPosJumpDirEnum*);

class GuidManagerK2 : public Oxbow::OxSingletonMono<GuidManagerK2> {
public:
    static constexpr std::string_view FullTypeName = "GuidManagerK2";

    // ---- set on the scene object ----
    std::vector<gh::Ref<gh::Transform>> camPosJumpList;
    std::vector<gh::Ref<gh::SceneObject>> arrowPosArr;
    bool worker2ANJJ = false, worker2GYS = false, worker2GZT = false;  // the walkers' go signals

    // ---- state ----
    gh::Ref<gh::Transform> worker, car;
    bool followCar = false, followWorker = false;
    std::map<ArrowPosEnum, gh::Ref<gh::SceneObject>> arrowPosDict;
    std::map<CamPosJumpDirEnum, gh::Ref<gh::Transform>> camPosJumpDict;
    CamPosJumpDirEnum lastJumpPos = CamPosJumpDirEnum::GENGYISHI;
    bool isNotArriveMachine = true;
    std::vector<CamPosJumpDirEnum> jumpLog;  // every jump asked in this scene, in order

    static constexpr std::string_view kGuidCarName = "CarGuid1(Clone)";
    static constexpr std::string_view kGuidWorkerName = "Passenger1(Clone)";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartGuid();  // GuidCtrl.EnableGuid
    void StopGuid();   // GuidCtrl.DisableGuid
    // Jumps the camera to a point; the callback runs when the jump ends. A point the scene does
    // not have is logged and the callback runs at once, so no step waits for ever.
    void SetDirMovePos(CamPosJumpDirEnum t, std::function<void()> onEndCallback);
    void ShowArrow(ArrowPosEnum pos);
    void HideAllArrow();
    void HideArrow(ArrowPosEnum pos);
    void SetCamera() {}
    // Starts the second map's phase (at the end of every map load).
    void Start4thGuid();
    // A first map whose balloon phase was cut short by a quit resumes it.
    void ResumeBalloonGuid();

    static void Describe(gh::TypeBuilder<GuidManagerK2>& t);

private:
    void FillDicts();
    void Follow();
    bool filled_ = false;
    bool carSeen_ = false, workerSeen_ = false;  // a target once found is never looked for again
    CallbackList<>::Id loadDone_ = 0;
};
