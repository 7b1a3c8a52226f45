#pragma once
// A fixture map for the facility screens (rooms, car park, entrances): the screen layer of
// UiTestFixture, a game-state hub on map 1 or 2 with a fresh record, building rows set per test,
// the map's real build-state registry seeded with a few unit objects per room, and a bus recorder
// that notes every message of the keys the screens send, in order.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/factory/BuildingDataManager.h"
#include "src/factory/EntranceManager.h"
#include "src/factory/FactoryTypes.h"
#include "src/factory/IndiaEntranceManager.h"
#include "src/factory/LevelDataManager.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {

// Notes every message of the keys it listens to, in order, as "key text".
class FacilityBus : public gh::Component {
public:
    std::vector<std::pair<std::string, std::string>> seen;
    void Listen(const std::string& key) {
        Oxbow::OxMessageT::Instance().RegisterEvent_M(
            key,
            Oxbow::OxDelegate<const std::string&>(this, [this, key](const std::string& text) { seen.emplace_back(key, text); }),
            Oxbow::DelegeteType::MULTIPLE);
    }
    static void Describe(gh::TypeBuilder<FacilityBus>&) {}
};

using Messages = std::vector<std::pair<std::string, std::string>>;

class FacilityFixture : public UiTestFixture {
protected:
    // Keys the facility screens send.
    static std::vector<std::string> ScreenKeys() {
        std::vector<std::string> keys = {
            "UnlockFirstLoungePlus", "UnlockSecondLoungePlus", "UnlockThirdLoungePlus", "UnlockFourthLoungePlus",
            "CreateNewLoungeFirst",  "CreateNewLoungeSecond",  "CreateNewLoungeThird",  "CreateNewLoungeFourth",
            "UnlockFirstFPlus",      "UnlockSecondFPlus",      "CreateNewFFApparatus",  "CreateNewSFApparatus",
            "CreateNewParkOpen",     "CreateNewParkArea",      "UpdateCarParkTargets",  "CarSpawnTime",
            "PassengerSpawnTime",    "CreateNewEntrance"};
        for (const char* stem : {"UpdateProgressTime", "UpdateQueueNum"})
            for (const char* id : {"101", "102", "103", "104", "201", "202", "301", "302", "303", "304", "305"})
                keys.push_back(std::string(stem) + id);
        return keys;
    }

    // The hub on `map` with a fresh record, the recorder and the screen layer.
    void MakeMap(int map) {
        registry.Register<FacilityBus>("FacilityBus");
        RegisterFactoryTypes(registry);
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetEnabled(false);
        all = std::make_shared<SaveSceneDomain>();
        all->sceneNum = map;
        all->sceneDomainDict[map] = GameDataDomain{};
        hub->SetDomainData(all, std::shared_ptr<GameDataDomain>(all, &all->sceneDomainDict[map]));
        domain = hub->saveDomain.get();
        domain->currency.money = "0";
        bus = gh::SceneObject::Create("Bus")->AddComponent<FacilityBus>();
        for (const std::string& key : ScreenKeys()) bus->Listen(key);
        MakeScene();
    }
    ~FacilityFixture() override {
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
    }

    // The map's registry with `units` objects under every room kind (the registry shows the first
    // at start, so units - 1 can be bought).
    void MakeRegistry(int map, int units) {
        auto roots = [units](const std::string& name) {
            TransformList list;
            for (int i = 1; i <= units; ++i) list.emplace_back(gh::SceneObject::Create(name + std::to_string(i))->transform());
            return list;
        };
        gh::LogCapture quiet;  // the fixture map has no stages, path or stations
        if (map == 1) {
            EntranceManager* setUp = nullptr;
            {
                // A set-up that holds the lists without starting (its start-up would run the registry's).
                gh::SceneManager::CreationScope scope(engine.sceneManager(), *engine.sceneManager().templateScene());
                setUp = gh::SceneObject::Create("EntranceManager")->AddComponent<EntranceManager>();
            }
            setUp->allLoungeFirstList = roots("LF");
            setUp->allLoungeSecondList = roots("LS");
            setUp->allLoungeThirdList = roots("LT");
            setUp->allFFitnessRoomList = roots("FF");
            setUp->allSFitnessRoomList = roots("SF");
            setUp->AllEntranceList = roots("Blocker");
            setUp->allParkAreaList = roots("Parking");
            setUp->allParkOpenList = roots("ParkOpen");
            LevelDataManager::Instance().LevelDataManagerInit_M(*setUp);
        } else {
            IndiaEntranceManager* setUp = nullptr;
            {
                gh::SceneManager::CreationScope scope(engine.sceneManager(), *engine.sceneManager().templateScene());
                setUp = gh::SceneObject::Create("IndiaEntranceManager")->AddComponent<IndiaEntranceManager>();
            }
            setUp->allIndiaLoungeFirstList = roots("ILF1_");
            setUp->allIndiaLoungeSecondList = roots("ILF2_");
            setUp->allIndiaLoungeThirdList = roots("ILF3_");
            setUp->allIndiaLoungeFourthList = roots("ILF4_");
            BuildingDataManager::Instance().BuildingDataManagerInit(*setUp);
        }
    }
    // Units shown in the world for a registry kind.
    static int Shown(int map, std::string_view kind) {
        const BuildKind* k = map == 1 ? LevelDataManager::Instance().Kind(kind) : BuildingDataManager::Instance().Kind(kind);
        return k ? k->CountBuilt() : -1;
    }

    JianZhuData& Row(const std::string& name) {
        auto row = std::make_shared<JianZhuData>();
        row->idK = static_cast<std::int32_t>(table->JianZhuData.size()) + 1;
        row->buildName = name;
        table->JianZhuData.push_back(row);
        return *row;
    }
    void MaxRow(const std::string& name, int maxLv) {
        auto row = std::make_shared<ConfigMaxLvData>();
        row->id = static_cast<std::int32_t>(table->ConfigMaxLvData.size()) + 1;
        row->nameK = name;
        row->MaxLv = maxLv;
        table->ConfigMaxLvData.push_back(row);
    }
    // The texts the facility screens add to their figures.
    void Texts() {
        const std::pair<LocalEnum, const char*> texts[] = {
            {LocalEnum::second, "秒"}, {LocalEnum::Parkmin, "分钟"}, {LocalEnum::DataGettxtMoney2, "分钟"}};
        for (const auto& [key, chinese] : texts) {
            auto row = std::make_shared<LocalizationData>();
            row->id = static_cast<std::int32_t>(table->LocalizationData.size()) + 1;
            row->btnKey = key;
            row->Chinese = chinese;
            table->LocalizationData.push_back(row);
        }
    }
    void LoadTables() {
        if (table->LocalizationData.empty()) Texts();
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
        ConfigManager::Instance().Init();
    }
    // Shows a screen through the manager and lets its panel settle.
    void Open(CanvasTypeK type) {
        LoadTables();
        ASSERT_TRUE(ui->Show(type));
        StepSeconds(0.5f);
    }
    void Close(CanvasTypeK type) {
        ui->Hide(type, true, 0.4f);
        StepSeconds(0.5f);
    }
    void Press(const gh::Ref<gh::Button>& b) { Tap(CentreOf(*b->gameObject())); }
    void Coins(const std::string& c) { domain->currency.money = c; }
    std::string CoinsNow() const { return domain->currency.money; }
    Messages Take() { return std::exchange(bus->seen, {}); }

    std::shared_ptr<Table> table = std::make_shared<Table>();
    GlobalData* hub = nullptr;
    std::shared_ptr<SaveSceneDomain> all;
    GameDataDomain* domain = nullptr;
    FacilityBus* bus = nullptr;
};

}  // namespace ui_test
