// The hub's life in its scene: creation, first frame, the frame duties, the offers, the tutorial
// hand-over at the end of loading and the small shared services.
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/data/ConfigManager.h"
#include "src/data/LocalizationGate.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"
#include "src/state/HubLinks.h"

namespace {

constexpr float kReportInterval = 20.0f;  // seconds between game-data reports
constexpr std::int32_t kMaxStartRetries = 5;
constexpr float kVipHoldSeconds = 1000000000.0f;  // the VIP visitor waits until the offer ends

// The labels and the tables ask the hub of the current scene.
void InstallLowerFloorReads() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    SetCanLocalizationSource([] {
        GlobalData* hub = GlobalData::Instance;
        return hub && hub->canLocalization;
    });
    ConfigManager::SetSceneIdProvider([]() -> std::int32_t {
        GlobalData* hub = GlobalData::Instance;
        return hub && hub->saveMultiDomain ? hub->saveMultiDomain->sceneNum : 1;
    });
}

}  // namespace

void GlobalData::Awake() {
    canLocalization = true;
    Instance = this;
    InstallLowerFloorReads();
    timerAD = 0.0f;
    usedCarNum = 0;
    send_timer = 0.0f;
    popAD1timer = 0.0f;
    popAD2timer = 0.0f;
    if (!saveMultiDomain) saveMultiDomain = std::make_shared<SaveSceneDomain>();
    if (saveMultiDomain->sceneNum == 1 && !saveMultiDomain->guid1Over) {
        if (CallbackList<>* loadDone = HubLinks::LoadDoneEvent())
            loadDoneSubscription_ = loadDone->Subscribe(this, [this] { SetCanGuid(); });
    }
}

void GlobalData::Start() {
    canShowSisterad = true;
    UpdateTaskStatusEvent.Raise();
    timerGet = 0.0f;
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        "vipreach", Oxbow::OxMessageT::MessageDelegate(this, &GlobalData::OnVipReach), Oxbow::DelegeteType::SINGULAR);
}

void GlobalData::OnDestroy() {
    if (loadDoneSubscription_ != 0) {
        if (CallbackList<>* loadDone = HubLinks::LoadDoneEvent()) loadDone->Unsubscribe(loadDoneSubscription_);
        loadDoneSubscription_ = 0;
    }
    if (Instance == this) Instance = nullptr;
}

void GlobalData::SetDomainData(std::shared_ptr<SaveSceneDomain> scenes, std::shared_ptr<GameDataDomain> domain) {
    saveMultiDomain = scenes ? std::move(scenes) : std::make_shared<SaveSceneDomain>();
    saveDomain = std::move(domain);
    canADdouble = false;
}

void GlobalData::Update() {
    const float dt = gh::Time::deltaTime();
    CheckTaskStatus();
    SendGameReport(dt);
    RetryStartReport();
    if (!saveDomain) return;  // the frame duties below need the map's record
    CoundDownADTime(dt);
    CoundDownShowADTime(dt);
    CountIncomeWindow(dt);
    CheckEnterSpeedGuid();
}

void GlobalData::SendGameReport(float deltaTime) {
    send_timer += deltaTime;
    if (send_timer <= kReportInterval && !isFirstSend) return;
    send_timer = 0.0f;
    HubLinks::Reports().PostGame(true, isFirstSend, isFirstSend);
    isFirstSend = false;
}

void GlobalData::RetryStartReport() {
    HubReports& reports = HubLinks::Reports();
    if (reports.IsStarting() || reports.IsStartSuccess() || postStartNum >= kMaxStartRetries) return;
    ++postStartNum;
    reports.PostStart(saveMultiDomain->sceneNum);
}

void GlobalData::CoundDownADTime(float deltaTime) {
    if (!saveDomain || saveDomain->allHaveTimeAD <= 0) return;
    timerAD += deltaTime;
    if (timerAD < 1.0f) return;
    timerAD = 0.0f;
    saveDomain->allHaveTimeAD -= 1;
    if (saveDomain->allHaveTimeAD <= 0) {
        saveDomain->allHaveTimeAD = 0;
        canADdouble = false;
    }
}

void GlobalData::CoundDownShowADTime(float deltaTime) {
    if (!saveDomain || !saveDomain->guidDomain.isOverGuid) return;
    struct Offer {
        bool& flag;
        float& timer;
        std::int32_t interval;
    };
    Offer offers[] = {
        {canShowAD1, popAD1timer, ConfigManager::popIntervalAD1},
        {canShowAD2, popAD2timer, ConfigManager::popIntervalAD2},
        {canShowAD3, popAD3timer, ConfigManager::popIntervalAD3},
    };
    for (int i = 0; i < 3; ++i) {
        Offer& offer = offers[i];
        if (!offer.flag) continue;
        offer.timer += deltaTime;
        if (offer.timer <= static_cast<float>(offer.interval)) continue;
        offer.timer = 0.0f;
        offer.flag = false;
        if (i == 0)
            Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::ShowHelicopterAD, "");
        else if (i == 1)
            ShowAD2Effect(true);
        else
            ShowADByCoin2();
    }
}

void GlobalData::CheckEnterSpeedGuid() {
    if (UsedEntrance1 < 5 || !saveMultiDomain->guidBallonOver || saveMultiDomain->guidSpeedOver) return;
    HubScreens& screens = HubLinks::Screens();
    screens.CloseAllPanel();
    if (startEnterSpeedGuid) return;
    startEnterSpeedGuid = true;
    saveMultiDomain->guidContinueID = ConfigManager::guidEnterSpeedStartID;
    screens.EnableGuid();
}

// ---- the tutorial at the end of loading ----

void GlobalData::SetActive(const gh::Ref<gh::SceneObject>& object, bool active, const char* what) {
    if (gh::SceneObject* o = object.Get())
        o->SetActive(active);
    else
        gh::Log::Warning(std::string("GlobalData: no ") + what + " object in the scene");
}

void GlobalData::SetCanGuid() {
    if (saveMultiDomain->sceneNum == 2) return;
    if (!HasRecord("SetCanGuid")) return;
    GuidDomain& guid = saveDomain->guidDomain;
    if (isDebug) guid.isOverGuid = true;
    canGuid = !guid.isOverGuid;
    HubScreens& screens = HubLinks::Screens();
    if (guid.isOverGuid) {
        if (!guidCarSpawn) return;
        EnableNormalBornPos();
        screens.StopGuid();
    } else {
        SetActive(normalCreateCarObj, false, "normalCreateCarObj");
        SetActive(ren, false, "ren");
        SetActive(guidCarSpawn, true, "guidCarSpawn");
        screens.StartGuid();
        Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::UpdateNPCSpeed, "");
    }
}

void GlobalData::EnableNormalBornPos() {
    SetActive(guidCarSpawn, false, "guidCarSpawn");
    SetActive(normalCreateCarObj, true, "normalCreateCarObj");
    SetActive(ren, true, "ren");
}

// ---- the pop-up offers ----

void GlobalData::ShowADByHelicopter() {
    HubLinks::Screens().ShowOrHideAd1(true);
}

void GlobalData::OnVipReach(const std::string&) {
    HubLinks::Screens().ShowOrHideAd2(true);
}

void GlobalData::ShowAD2Effect(bool on) {
    gh::SceneObject* born = ad2effectBorn.Get();
    gh::SceneObject* wait = ad2effect.Get();
    VipSpawnerHook* spawner = born ? born->GetComponent<VipSpawnerHook>() : nullptr;
    VipWaitHook* point = wait ? wait->GetComponentInChildren<VipWaitHook>(true) : nullptr;
    if (!spawner || !point) {
        gh::Log::Warning(std::string("GlobalData.ShowAD2Effect: the VIP visitor's ") +
                         (!spawner ? "spawner" : "waiting point") + " is missing from the scene; nothing changes");
        return;
    }
    spawner->SetSpawnCount(on ? 1 : 0);
    point->SetDelayTime(on ? kVipHoldSeconds : 0.0f);
}

void GlobalData::ShowADByCoin1() {
    ShowAD2Effect(true);
}

void GlobalData::ShowADByCoin2() {
    HubLinks::Screens().ShowOrHideAD3(true);
    ShowAD3Effect(true);
}

void GlobalData::ShowAD3Effect(bool on) {
    SetActive(ad3effect, on, "ad3effect");
}

void GlobalData::SetADDoubleShouYi() {
    canADdouble = false;
}

void GlobalData::StartCountCDForSisDouble() {
    if (!canShowSisterad) return;
    canShowSisterad = false;
    if (StartRoutine("CountCDForSisDouble") == 0) {
        gh::Log::Error("GlobalData: the double-income offer's cooldown could not start");
        canShowSisterad = true;
    }
}

gh::Routine GlobalData::CountCDForSisDouble() {
    // Awaiters are made before they are awaited (see OxNetworkUtil::Request).
    gh::Wait::Awaiter wait = gh::Wait::Seconds(static_cast<float>(ConfigManager::popIntervalAD4));
    co_await wait;
    canShowSisterad = true;
}

// ---- shared services ----

void GlobalData::PlayBgm() {
    Oxbow::OxAudio::PlayBGM(dirPathMusic + musicName, 0.8f, -1);
}

bool GlobalData::CanPlaySound() const {
    if (!HasRecord("CanPlaySound")) return false;
    return saveDomain->music.fxOn;
}

bool GlobalData::IsGuiding() const {
    return saveMultiDomain && saveMultiDomain->sceneNum == 1 && !saveMultiDomain->guid1Over && saveDomain &&
           saveDomain->canSpeedUpMax;
}

std::int64_t GlobalData::GetTimeStamp(bool inSeconds) {
    const double seconds = gh::Clock::Now();
    return static_cast<std::int64_t>(std::nearbyint(inSeconds ? seconds : seconds * 1000.0));
}

std::string GlobalData::TimeFormat() const {
    return TimeFormat(OfflineInterval);
}

std::string GlobalData::TimeFormat(std::int64_t seconds) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    const std::int64_t s = seconds < lo ? lo : (seconds > hi ? hi : seconds);
    const std::int64_t hours = (s / 3600) % 24;
    const std::int64_t minutes = (s / 60) % 60;
    const std::int64_t secs = s % 60;
    std::string text;
    if (hours > 0) text += std::to_string(hours) + "小时";
    if (minutes > 0) text += " " + std::to_string(minutes) + "分钟";
    if (secs > 0) text += " " + std::to_string(secs) + "秒";
    return text;
}

void GlobalData::Describe(gh::TypeBuilder<GlobalData>& t) {
    t.Order(kExecutionOrder)
        .Field("normalCreateCarObj", &GlobalData::normalCreateCarObj)
        .Field("guidCarSpawn", &GlobalData::guidCarSpawn)
        .Field("ren", &GlobalData::ren)
        .Field("ad2effectBorn", &GlobalData::ad2effectBorn)
        .Field("ad2effect", &GlobalData::ad2effect)
        .Field("ad3effect", &GlobalData::ad3effect)
        .Field("DebugMaxLevel", &GlobalData::DebugMaxLevel)
        .Field("isDebug", &GlobalData::isDebug)
        .Field("canLocalization", &GlobalData::canLocalization)
        .Field("disFinger", &GlobalData::disFinger)
        .Field("fingerMoveSpeed", &GlobalData::fingerMoveSpeed)
        .Field("soundBtnOpen", &GlobalData::soundBtnOpen)
        .Field("soundBtnInside", &GlobalData::soundBtnInside)
        .Field("soundBtnUpgrade", &GlobalData::soundBtnUpgrade)
        .Field("soundBtnBoom", &GlobalData::soundBtnBoom)
        .Field("musicName", &GlobalData::musicName)
        .Field("dirPathSound", &GlobalData::dirPathSound)
        .Field("dirPathMusic", &GlobalData::dirPathMusic)
        .Method("SetCanGuid", &GlobalData::SetCanGuid)
        .Method("EnableNormalBornPos", &GlobalData::EnableNormalBornPos)
        .Method("ShowADByHelicopter", &GlobalData::ShowADByHelicopter)
        .Method("ShowADByCoin1", &GlobalData::ShowADByCoin1)
        .Method("ShowADByCoin2", &GlobalData::ShowADByCoin2)
        .Method("ShowAD2Effect", &GlobalData::ShowAD2Effect)
        .Method("ShowAD3Effect", &GlobalData::ShowAD3Effect)
        .Method("SetADDoubleShouYi", &GlobalData::SetADDoubleShouYi)
        .Method("StartCountCDForSisDouble", &GlobalData::StartCountCDForSisDouble)
        .Method("CountCDForSisDouble", &GlobalData::CountCDForSisDouble)
        .Method("PlayBgm", &GlobalData::PlayBgm);
}
