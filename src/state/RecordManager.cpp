#include "src/state/RecordManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/RecordFields.h"
#include "engine/platform/SaveStore.h"
#include "src/data/ConfigManager.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxSave.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"
#include "src/state/HubLinks.h"
#include "src/state/RecordWriter.h"

void RecordManager::Awake() {
    Instance = this;
    Init();
    SetAudio();
}

void RecordManager::OnDestroy() {
    SaveData();
    WaitForSave();
    LogWriterResults();
    if (Instance == this) Instance = nullptr;
}

void RecordManager::Update() {
    LogWriterResults();
    _savetimer += gh::Time::deltaTime();
    if (_savetimer < kSaveInterval) return;
    _savetimer = 0.0f;
    SaveData();
}

void RecordManager::OnApplicationPause(bool paused) {
    if (!paused) {
        CheckOffline(true);
        return;
    }
    if (domain_) domain_->offLineSecond = GlobalData::GetTimeStamp(true);
    SaveData();
    WaitForSave();  // the app may be killed in the background
    HubLinks::Reports().PostGame(true, false, true);
}

void RecordManager::OnApplicationQuit() {
    if (domain_) domain_->offLineSecond = GlobalData::GetTimeStamp(true);
    SaveData();
    WaitForSave();
}

// ---- map start ----

void RecordManager::Init() {
    if (initialised_) return;
    initialised_ = true;
    GlobalData* hub = GlobalData::Instance;
    if (!hub)
        gh::Log::Error("RecordManager: there is no GlobalData in the scene (it must be created before the record "
                       "manager); the save is loaded but not replayed");

    LoadRoot();                // 1
    PickMapRecord();           // 2
    RepairTutorial();          // 3
    CopyTutorialFlags();       // 4
    scenesDomain->ShareShopDict();  // 5
    RaiseIncomeFloor();        // 6
    if (!hub) return;
    hub->SetDomainData(scenesDomain, domain_);  // 7
    CheckOffline(false);                        // 8
    CheckRegistryListens();
    hub->Init();                                        // 9
    hub->EnoughMoneyTopUp();                            // 10
    hub->SumDiamondsForAllScenes(scenesDomain->sceneNum);  // 11
    hub->GetGongXuSaleMoney(1);                         // 12
}

bool RecordManager::LoadRoot() {
    RecordWriter::Shared().Wait();  // the last scene's save is on disk before it is read
    Oxbow::OxSave& save = Oxbow::OxSave::Instance();
    try {
        if (save.RecordPath().empty()) save.InitRecord(std::string(kRecordFile));
        scenesDomain = std::make_shared<SaveSceneDomain>(save.LoadRecord<SaveSceneDomain>(saveKey));
        return true;
    } catch (const gh::SaveStoreError& e) {
        scenesDomain = std::make_shared<SaveSceneDomain>();
        savesHeld_ = true;
        gh::Log::Error(std::string("RecordManager: the save cannot be read (") + e.what() +
                       "); a new game is played and nothing is saved in this scene");
        HubLinks::Screens().TellPlayer(std::string(kSavesHeldNotice));
        return false;
    }
}

void RecordManager::PickMapRecord() {
    const std::int32_t map = scenesDomain->sceneNum;
    auto& maps = scenesDomain->sceneDomainDict;
    auto it = maps.find(map);
    if (it == maps.end()) {
        it = maps.emplace(map, GameDataDomain{}).first;
        it->second.sceneNum = map;
    }
    // The record lives in the all-maps record; the handle shares its life.
    domain_ = std::shared_ptr<GameDataDomain>(scenesDomain, &it->second);
}

void RecordManager::RepairTutorial() {
    const std::int32_t map = scenesDomain->sceneNum;
    if (map != 1) {
        domain_->guidDomain.isOverGuid = true;
        return;
    }
    if (domain_->guidDomain.isOverGuid) return;
    // The first tutorial never finished: the first map starts again.
    *domain_ = GameDataDomain{};
    domain_->sceneNum = 1;
}

void RecordManager::CopyTutorialFlags() {
    SaveSceneDomain& root = *scenesDomain;
    const GuidDomain& guid = domain_->guidDomain;
    if (root.guidContinueID == -1) root.guidContinueID = guid.guidID;
    if (guid.isOverGuid) root.guid1Over = true;
    if (guid.isBuild) root.guid2Over = true;
    if (guid.isNewScene) root.guid3Over = true;
}

void RecordManager::RaiseIncomeFloor() {
    const std::int32_t map = scenesDomain->sceneNum;
    std::int64_t floor = 0;
    if (map == 1)
        floor = ConfigManager::minGetBuChangValue1;
    else if (map == 2)
        floor = ConfigManager::minGetBuChangValue2;
    else
        return;
    const gh::BigInt best = EconomyMath::ParseCoins(domain_->minGet, "RecordManager.minGet");
    if (best < gh::BigInt(floor)) domain_->minGet = std::to_string(floor);
}

void RecordManager::CheckRegistryListens() const {
    // The entrance manager has the map's registry listen before the record manager is made;
    // otherwise the replay below goes unheard and bought buildings are missing.
    bool anythingBought = domain_->upgradeDict.size() > 1;
    for (const auto& [number, station] : domain_->upgradeDict) anythingBought |= station.liuShuiNum > 1;
    if (!anythingBought) return;
    Oxbow::OxMessageT& bus = Oxbow::OxMessageT::Instance();
    if (bus.ListenerCount("switchLevel") == 0 && bus.ListenerCount("CreateNew") == 0)
        gh::Log::Error("RecordManager: no build registry listens yet (the map's entrance manager must be created "
                       "before the record manager); the bought stations are not rebuilt");
}

// ---- time away ----

bool RecordManager::MeasureAway(std::int64_t now) {
    GlobalData* hub = GlobalData::Instance;
    std::int64_t away = now - domain_->offLineSecond;
    if (away < 0) {
        gh::Log::Warning("RecordManager: the leave time lies " + std::to_string(-away) +
                         " s in the future (the clock went back); no time away is counted");
        away = 0;
    }
    hub->OfflineInterval = away;
    hub->OfflineIntervalCD = away;
    if (hub->OfflineInterval >= ConfigManager::Offline_Award_MaxTime)
        hub->OfflineInterval = ConfigManager::Offline_Award_MaxTime;
    return hub->OfflineInterval >= ConfigManager::Offline_Award_Interval;
}

void RecordManager::CheckOffline(bool refreshScreen) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || hub->canGuid || !domain_) return;
    const std::int64_t now = GlobalData::GetTimeStamp(true);
    if (domain_->offLineSecond != 0 && MeasureAway(now)) {
        gh::Log::Info("离线时间:" + std::to_string(hub->OfflineInterval));
        HubScreens& screens = HubLinks::Screens();
        if (refreshScreen) screens.UpdateOfflinePanel();
        screens.Show(CanvasTypeK::OFFLINE);
    }
    domain_->offLineSecond = now;
}

void RecordManager::ShowOfflinePanel() {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || hub->canGuid || !domain_) return;
    const std::int64_t now = GlobalData::GetTimeStamp(true);
    if (domain_->offLineSecond != 0 && MeasureAway(now)) {
        gh::Log::Info("离线时间:" + std::to_string(hub->OfflineInterval));
        HubLinks::Screens().Show(CanvasTypeK::OFFLINE);
        domain_->offLineSecond = now;
    }
}

// ---- saving ----

void RecordManager::SaveData() {
    if (!scenesDomain) return;
    if (savesHeld_) {
        if (!heldLogged_) gh::Log::Warning("RecordManager: the save could not be read at start; nothing is saved");
        heldLogged_ = true;
        return;
    }
    Oxbow::OxSave& save = Oxbow::OxSave::Instance();
    if (save.RecordPath().empty()) {
        gh::Log::Error("RecordManager.SaveData: no record file is open");
        return;
    }
    // The frame only takes a snapshot; turning it into text, enciphering and writing happen on
    // the writer's thread.
    auto snapshot = std::make_shared<const SaveSceneDomain>(scenesDomain->Snapshot());
    RecordWriter::Shared().Submit(save.Settings(), save.RecordPath(), saveKey, gh::JsonTypeName<SaveSceneDomain>(),
                                  [snapshot] { return gh::ToJson(*snapshot); });
}

void RecordManager::WaitForSave() {
    RecordWriter::Shared().Wait();
}

void RecordManager::LogWriterResults() {
    RecordWriter& writer = RecordWriter::Shared();
    const RecordWriter::Results seen = writer.Peek();
    if (seen.written == 0 && seen.failed == 0) return;
    const RecordWriter::Results r = writer.Take();
    if (r.failed > 0 && !failing_) {
        gh::Log::Error("RecordManager: the save could not be written (" + r.lastError +
                       "); the previous save is kept and the next save tries again");
        HubLinks::Screens().TellPlayer("存档写入失败，稍后将再次尝试");
    }
    if (r.failed > 0)
        failing_ = true;
    else if (r.written > 0 && failing_) {
        failing_ = false;
        gh::Log::Info("RecordManager: the save is written again");
    }
}

void RecordManager::SetAudio() {
    if (!domain_) return;
    if (!domain_->music.musicOn) {
        Oxbow::OxAudio::PauseAllMusics();
        return;
    }
    if (GlobalData* hub = GlobalData::Instance) hub->PlayBgm();
    Oxbow::OxAudio::ResumeAllMusics();
}

void RecordManager::TestTask() {
    if (!domain_) return;
    domain_->taskDoneList.clear();
    for (std::int32_t id = 1; id <= 32; ++id) domain_->taskDoneList.push_back(id);
    domain_->taskDict.clear();
}

void RecordManager::Describe(gh::TypeBuilder<RecordManager>& t) {
    t.Order(kExecutionOrder)
        .Field("idXLClick", &RecordManager::idXLClick)
        .Field("needUpdateByHand", &RecordManager::needUpdateByHand)
        .Field("restNum", &RecordManager::restNum)
        .Field("gymNum", &RecordManager::gymNum)
        .Method("SaveData", &RecordManager::SaveData)
        .Method("SetAudio", &RecordManager::SetAudio)
        .Method("TestTask", &RecordManager::TestTask)
        .Method("ShowOfflinePanel", &RecordManager::ShowOfflinePanel);
}
