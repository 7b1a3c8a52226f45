#include "src/boot/LoadManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "src/boot/DotsLoadAnim.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/factory/BuildingDataManager.h"
#include "src/factory/CarPartController.h"
#include "src/factory/CarPartManager.h"
#include "src/factory/LevelDataManager.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxPool.h"
#include "src/services/GameServices.h"
#include "src/services/OxNetworkUtil.h"

namespace {

constexpr float kBarSpeed = 20.0f;  // bar units per second

std::string AppVersion() {
    if (GameServices* services = GameServices::Current())
        if (!services->Device().appVersion.empty()) return services->Device().appVersion;
    return gh::DeviceInfo::AppVersion();
}

}  // namespace

void LoadManager::Awake() {
    Instance = this;
    DontDestroyOnLoad(gameObject());
    BindUICamera();
}

void LoadManager::Start() {
    progressValue = 0.0f;
    gh::EventSystem::Current().pixelDragThreshold = gh::Screen::height() / 50;
    if (versionText) versionText->SetText("v" + AppVersion());
}

void LoadManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LoadManager::LoadScene(std::int32_t sceneNum, bool isSceneChange) {
    const bool map2 = sceneNum == 2;
    const std::string table = map2 ? kMap2Table : kMap1Table;
    const std::string scene = map2 ? kMap2Scene : kMap1Scene;
    gh::Log::Info("LoadManager: loading map " + std::to_string(sceneNum) + " (" + table + ", " + scene + ")");

    OxNetworkUtil& reports = OxNetworkUtil::Instance();
    reports.PostAdConfig();
    reports.PostStart(sceneNum);

    if (isSceneChange) {
        if (DotsLoadAnim::Instance) DotsLoadAnim::Instance->StartAnim();
        if (sceneNum == 2 || sceneNum == 1) {
            if (bgcar) bgcar->sprite = map2 ? sceneBgCar2 : sceneBgCar1;
            if (txtSceneChanegFirmName) txtSceneChanegFirmName->SetText(map2 ? kMap2Name : kMap1Name);
        }
    }
    if (startLoadObj) startLoadObj->SetActive(!isSceneChange);
    if (sceneLoadObj) sceneLoadObj->SetActive(isSceneChange);
    isLoadDone = false;

    // A load still running is replaced by this one.
    if (loadRoutine_ != 0) StopRoutine(loadRoutine_);
    loadRoutine_ = 0;
    if (sceneLoad_ && !sceneLoad_->isDone()) gh::SceneManager::Current().CancelLoad(sceneLoad_);
    sceneLoad_.reset();

    FreezeActiveScene();
    TearDownMap();

    stalled_ = false;
    const bool tablesLoaded = OxTable::Instance().Init(table);
    if (tablesLoaded) ConfigManager::Instance().Init();

    gameObject()->SetActive(true);
    progressValue = 0.0f;
    SetBar(progressValue);
    canLoadScene3 = false;
    canContinue = false;
    if (!tablesLoaded) {
        Stall("地图数据读取失败（" + table + "），无法进入工厂");
        return;
    }
    sceneName_ = scene;
    loadRoutine_ = StartRoutine(LoadSceneK(scene));
}

void LoadManager::FreezeActiveScene() {
    gh::Scene* scene = gh::SceneManager::Current().GetActiveScene();
    if (!scene) return;
    const std::vector<gh::SceneObject*> roots = scene->GetRootGameObjects();
    for (gh::SceneObject* root : roots)
        if (root->IsAlive()) root->SetActive(false);
}

void LoadManager::TearDownMap() {
    if (Oxbow::OxPool* pools = Oxbow::OxPool::Existing()) pools->DestroyAllPools();
    Oxbow::OxMessageT::DestroyOxMessageT();
    CarPartManager::DestroyCarPartManager();
    BuildingDataManager::DestroyBuildingDataManager();
    CarPartController::DestroySingleCarPartController();
    LevelDataManager::DestroyLevelDataMAnager();
}

gh::Routine LoadManager::LoadSceneK(std::string sceneName) {
    // Awaiters are made before they are awaited: see OxNetworkUtil::Request.
    while (!canLoadScene3) {
        gh::Wait::Awaiter next = gh::Wait::Frame();
        co_await next;
    }
    gh::AsyncOperationPtr load = gh::SceneManager::Current().LoadSceneAsync(sceneName);
    sceneLoad_ = load;
    gh::Ref<LoadManager> self(this);
    load->OnCompleted([self](gh::AsyncOperation&) {
        if (LoadManager* m = self.Get()) m->BindUICamera();
    });
    while (load->progress() < 0.9f) {
        if (load->isDone()) {
            Stall("场景加载失败（" + sceneName + "）：" + load->error());
            co_return;
        }
        gh::Wait::Awaiter next = gh::Wait::Frame();
        co_await next;
    }
    canContinue = true;
}

void LoadManager::Update() {
    if (stalled_) return;
    BindUICamera();
    const float step = kBarSpeed * gh::Time::deltaTime();
    if (progressValue <= stopValue) {
        progressValue += step;
        SetBar(progressValue);
    } else {
        canLoadScene3 = true;
    }
    if (!canContinue) return;
    progressValue += step;
    SetBar(progressValue);
    if (progressValue < 100.0f) return;
    canContinue = false;
    isLoadDone = true;
    if (noticeText) noticeText->SetText("");
    gh::Log::Info("LoadManager: " + sceneName_ + " is loaded");
    LoadDoneEvent.Raise();
    if (isLoadDone) gameObject()->SetActive(false);  // unless a subscriber started another load
}

void LoadManager::SetBar(float value) {
    if (progressor) progressor->SetValue(value / 100.0f);
}

void LoadManager::ShowNotice(const std::string& text) {
    if (noticeText)
        noticeText->SetText(text);
    else
        gh::Log::Warning("LoadManager: no notice label for \"" + text + "\"");
}

void LoadManager::Stall(const std::string& message) {
    stalled_ = true;
    gh::Log::Error("LoadManager: " + message);
    ShowNotice(message);
}

void LoadManager::BindUICamera() {
    auto* canvas = GetComponent<gh::Canvas>();
    if (!canvas) return;
    if (gh::Component* bound = canvas->worldCamera.Get())
        if (bound->gameObject()->activeInHierarchy()) return;
    gh::SceneObject* found = gh::SceneObject::Find(kUICamera);
    if (!found) return;
    if (auto* camera = found->GetComponent<gh::Camera>()) canvas->worldCamera = camera;
}

void LoadManager::Describe(gh::TypeBuilder<LoadManager>& t) {
    t.Field("progressor", &LoadManager::progressor)
        .Field("versionText", &LoadManager::versionText)
        .Field("txtSceneChanegFirmName", &LoadManager::txtSceneChanegFirmName)
        .Field("bgcar", &LoadManager::bgcar)
        .Field("sceneBgCar1", &LoadManager::sceneBgCar1)
        .Field("sceneBgCar2", &LoadManager::sceneBgCar2)
        .Field("startLoadObj", &LoadManager::startLoadObj)
        .Field("sceneLoadObj", &LoadManager::sceneLoadObj)
        .Field("noticeText", &LoadManager::noticeText)
        .Field("stopValue", &LoadManager::stopValue)
        .Field("progressValue", &LoadManager::progressValue)
        .Field("canLoadScene3", &LoadManager::canLoadScene3)
        .Field("canContinue", &LoadManager::canContinue)
        .Field("isLoadDone", &LoadManager::isLoadDone);
}
