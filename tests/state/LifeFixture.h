#pragma once
// The hub and the record manager in a running engine (type registry, routines, a fake wall
// clock): the screens, the tutorial and the report client are recording fakes installed through
// the hub's links, saves go to a temporary folder, and a recording bus listener notes every
// message the rebuild can send.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxSave.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"
#include "src/state/HubLinks.h"
#include "src/state/RecordManager.h"
#include "src/state/RecordWriter.h"
#include "src/state/StateTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace lifetest {

struct FakeScreens final : HubScreens {
    std::vector<std::string> calls;  // in order, e.g. "Show OFFLINE", "ShowOrHideAd2 1"
    std::vector<std::pair<RecruitItemTypeEnum, std::int32_t>> icons;
    bool offlinePanelExists = false;
    bool iconsAvailable = true;

    void Show(CanvasTypeK id) override { calls.push_back("Show " + gh::EnumInfo<CanvasTypeK>::ToString(id)); }
    void CloseAllPanel() override { calls.push_back("CloseAllPanel"); }
    void ShowOrHideAd1(bool s) override { calls.push_back("ShowOrHideAd1 " + std::to_string(s)); }
    void ShowOrHideAd2(bool s) override { calls.push_back("ShowOrHideAd2 " + std::to_string(s)); }
    void ShowOrHideAD3(bool s) override { calls.push_back("ShowOrHideAD3 " + std::to_string(s)); }
    bool UpdateOfflinePanel() override {
        calls.push_back("UpdateOfflinePanel");
        return offlinePanelExists;
    }
    bool ShowBoostIcon(RecruitItemTypeEnum type, std::int32_t seconds, const std::string& pic) override {
        calls.push_back("ShowBoostIcon " + pic);
        icons.emplace_back(type, seconds);
        return iconsAvailable;
    }
    void EnableGuid() override { calls.push_back("EnableGuid"); }
    void StartGuid() override { calls.push_back("StartGuid"); }
    void StopGuid() override { calls.push_back("StopGuid"); }
    void TellPlayer(const std::string& text) override { calls.push_back("TellPlayer " + text); }

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

struct FakeReports final : HubReports {
    struct Game {
        bool isGood, isFirstSend, isSendSave;
    };
    std::vector<Game> games;
    std::vector<std::int32_t> starts;
    bool starting = false;
    bool startSuccess = false;

    void PostGame(bool g, bool f, bool s) override { games.push_back({g, f, s}); }
    void PostStart(std::int32_t sceneNum) override { starts.push_back(sceneNum); }
    bool IsStarting() const override { return starting; }
    bool IsStartSuccess() const override { return startSuccess; }
};

// Notes every text message sent under the keys the scene rebuild and the hub use.
class BusRecorder : public gh::Component {
public:
    std::vector<std::pair<std::string, std::string>> messages;

    void Listen() {
        auto& bus = Oxbow::OxMessageT::Instance();
        std::vector<std::string> keys;
        for (const auto& e : gh::EnumInfo<TypeOfMessage>::Entries()) keys.emplace_back(e.name);
        const std::string progress = "DoseProgressImmediately";
        for (const char* suffix : {"11", "301", "302", "303", "304", "305"}) keys.push_back(progress + suffix);
        for (const std::string& key : keys)
            bus.RegisterEvent_M(key,
                                Oxbow::OxMessageT::MessageDelegate(
                                    this, [this, key](const std::string& text) { messages.emplace_back(key, text); }),
                                Oxbow::DelegeteType::MULTIPLE);
    }
};

using Messages = std::vector<std::pair<std::string, std::string>>;

class LifeTest : public ::testing::Test {
protected:
    gh::test::TestEngine env;
    std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
    std::shared_ptr<FakeReports> reports = std::make_shared<FakeReports>();
    gh::test::TempFolder saves;
    BusRecorder* bus = nullptr;

    LifeTest() {
        RegisterStateTypes(env.registry);
        HubLinks::SetScreens(screens);
        HubLinks::SetReports(reports);
        GlobalData::DEBUGEnoughMoney = false;
        GlobalData::EnoughMoneyCanAD = false;
        ConfigManager::popIntervalAD1 = ConfigManager::popIntervalAD2 = ConfigManager::popIntervalAD3 = 120;
        ConfigManager::popIntervalAD4 = 1800;
        gh::SaveSettings settings;
        settings.folder = saves.Path();
        settings.password = "hub test";
        settings.iterations = 1000;
        Oxbow::OxSave::Instance().UseSettings(settings);
        bus = gh::SceneObject::Create("BusRecorder")->AddComponent<BusRecorder>();
        bus->Listen();
    }
    ~LifeTest() override {
        // The map's last save is written while the save folder still exists.
        if (RecordManager::Instance) gh::Object::Destroy(RecordManager::Instance->gameObject());
        RecordWriter::Shared().Wait();
        HubLinks::SetScreens(nullptr);
        HubLinks::SetReports(nullptr);
        HubLinks::SetLoadDoneSource(nullptr);
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
    }

    void Step(float dt = gh::test::TestEngine::kFrame, int frames = 1) { env.Step(dt, frames); }
    void StepSeconds(float seconds) { env.StepSeconds(seconds); }
    std::int64_t Now() const { return GlobalData::GetTimeStamp(true); }

    // A hub on its own object, with the all-maps record `scenes` and its map `map` handed over.
    GlobalData* MakeHub(std::shared_ptr<SaveSceneDomain> scenes, std::int32_t map = 1) {
        GlobalData* hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        if (scenes)
            hub->SetDomainData(scenes, std::shared_ptr<GameDataDomain>(scenes, &scenes->sceneDomainDict.at(map)));
        return hub;
    }

    // Stores `root` as the saved all-maps record.
    void StoreRoot(const SaveSceneDomain& root) {
        Oxbow::OxSave& save = Oxbow::OxSave::Instance();
        save.InitRecord("ghvn");
        save.SaveRecord("qorv123", root);
    }
    SaveSceneDomain StoredRoot() {
        RecordWriter::Shared().Wait();
        return gh::SaveStore(Oxbow::OxSave::Instance().Settings()).Load<SaveSceneDomain>("ghvn", "qorv123").value();
    }

    // A hub and then a record manager, as a scene makes them.
    RecordManager* StartMap() {
        gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        return gh::SceneObject::Create("RecordManager")->AddComponent<RecordManager>();
    }
};

}  // namespace lifetest
