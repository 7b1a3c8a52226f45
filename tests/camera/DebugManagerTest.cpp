// The all-maximum cheat: the records it writes and the bus messages it sends on both maps, the
// names it gives the stations, a missing building row, and the developer switch.

#include <map>
#include <string>
#include <vector>

#include "engine/platform/DebugSetting.h"
#include "src/camera/devtools/DebugManager.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "tests/camera/CameraFixture.h"

namespace camtest {
namespace {

// Writes every bus message of the keys it listens to as "key:text".
class BusRecorder : public gh::Component {
public:
    std::vector<std::string> log;
    void Listen(const std::string& key) {
        Oxbow::OxMessageT::Instance().RegisterEvent_M(
            key, Oxbow::OxMessageT::MessageDelegate(this, [this, key](const std::string& t) { log.push_back(key + ":" + t); }),
            Oxbow::DelegeteType::MULTIPLE);
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const std::string& e : log) n += e == entry ? 1 : 0;
        return n;
    }
    int Index(const std::string& entry) const {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i] == entry) return static_cast<int>(i);
        return -1;
    }
};

class DebugCheat : public CameraFixture {
protected:
    std::shared_ptr<Table> table = std::make_shared<Table>();
    BusRecorder* bus = nullptr;
    DebugManager* cheat = nullptr;
    std::shared_ptr<GameDataDomain> record;

    void SetUp() override { gh::DebugSetting::Set(true); }
    void TearDown() override {
        gh::DebugSetting::Set(std::nullopt);
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
    }

    void Room(const std::string& name, float value2) {
        auto r = std::make_shared<JianZhuData>();
        r->idK = static_cast<int>(table->JianZhuData.size()) + 1;
        r->buildName = name;
        r->value2 = value2;
        table->JianZhuData.push_back(r);
    }
    void BuildRow(int id, std::string name) {
        auto r = std::make_shared<BuildCanavsConfigData>();
        r->id = id;
        r->nameK = std::move(name);
        table->BuildCanavsConfigData.push_back(r);
    }

    // A map's hub with its tables; map 2 names stations 3 and 4 the other way round.
    void MakeMap(int map) {
        const char* names1[] = {"底盘", "轮胎", "车架", "引擎", "内饰", "门窗", "涂装", "质量检查", "性能改造"};
        for (int i = 1; i <= 9; ++i) BuildRow(i, names1[i - 1]);
        if (map == 2) {
            table->BuildCanavsConfigData[2]->nameK = "引擎";
            table->BuildCanavsConfigData[3]->nameK = "车身";
        }
        for (int i = 1; i <= 4; ++i) Room("休息室" + std::to_string(i), 10.0f * static_cast<float>(i));
        Room("健身房1", 12.0f);
        Room("健身房2", 14.0f);
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
        ConfigManager::Instance().Init();

        scenes->sceneNum = map;
        scenes->sceneDomainDict.emplace(map, GameDataDomain{});
        record = std::shared_ptr<GameDataDomain>(scenes, &scenes->sceneDomainDict.at(map));
        record->sceneNum = map;
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetDomainData(scenes, record);
        hub->SetEnabled(false);

        auto* o = gh::SceneObject::Create("DebugManager");
        cheat = o->AddComponent<DebugManager>();
        bus = o->AddComponent<BusRecorder>();
        for (const auto& e : gh::EnumInfo<TypeOfMessage>::Entries()) bus->Listen(std::string(e.name));
        for (int i = 1; i <= 5; ++i) {
            bus->Listen("UpdateProgressTime30" + std::to_string(i));
            bus->Listen("UpdateQueueNum30" + std::to_string(i));
        }
    }
};

TEST_F(DebugCheat, FirstMapRecordsAndMessages) {
    MakeMap(1);
    record->parkLot.lvPark = 3;  // areas of levels 2 and 3 already open
    ItemRukouDomain e1, e2, e3;
    e1.idK = 1;
    e1.isSHowBtnBuy = false;
    e2.idK = 2;
    e2.isSHowBtnBuy = false;
    e3.idK = 3;  // still for sale, level 1
    record->rukouList = {e1, e2, e3};
    record->restRoomDict[1].shouHJNum = 2;

    cheat->Btn_AllMax_Click();

    EXPECT_EQ(record->parkLot.lvEnter, 20);
    EXPECT_EQ(record->parkLot.lvPark, 10);
    EXPECT_EQ(record->parkLot.lvEnterWoker, 20);
    ASSERT_EQ(record->rukouList.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const ItemRukouDomain& e = record->rukouList[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.idK, i + 1);
        EXPECT_EQ(e.lv, 50);
        EXPECT_FALSE(e.isSHowBtnBuy);
        EXPECT_TRUE(e.isSHowBtnUpgrade);
        EXPECT_EQ(e.time, 10);
        EXPECT_EQ(e.lineNum, 5);
    }
    ASSERT_EQ(record->restRoomDict.size(), 3u);
    const float factor = 0.21463876f;  // 0.95^30 in single precision
    for (int i = 1; i <= 3; ++i) {
        const RestUIDomain& r = record->restRoomDict.at(i);
        EXPECT_EQ(r.lv, 30);
        EXPECT_EQ(r.shouHJNum, 9);
        EXPECT_EQ(r.lineNum, 15);
        EXPECT_NEAR(r.time, 10.0f * static_cast<float>(i) * factor, 1e-5f);
    }
    ASSERT_EQ(record->gymRoomDict.size(), 2u);
    EXPECT_EQ(record->gymRoomDict.at(2).shouHJNum, 9);
    EXPECT_EQ(record->gymRoomDict.at(2).lineNum, 5);
    EXPECT_NEAR(record->gymRoomDict.at(1).time, 12.0f * factor, 1e-5f);
    ASSERT_EQ(record->buildDict.size(), 9u);
    for (const auto& [k, b] : record->buildDict) {
        EXPECT_TRUE(b.isBuildDone);
        EXPECT_FALSE(b.isCanClick);
    }
    ASSERT_EQ(record->upgradeDict.size(), 9u);
    EXPECT_EQ(record->upgradeDict.at(5).nameDL, "内饰") << "the name its upgrade rows are filed under";
    for (const auto& [a, s] : record->upgradeDict) {
        EXPECT_EQ(s.idDL, a);
        EXPECT_EQ(s.idXL, 15);
        EXPECT_EQ(s.lvPart, 1000);
        EXPECT_EQ(s.lvRuanJian, 10);
        EXPECT_EQ(s.liuShuiNum, 4);
        EXPECT_EQ(s.madeNum, 1000);
    }

    // Park: the areas of levels 4 and 5 open as purchases open them, then the spawners.
    EXPECT_EQ(bus->Count("CreateNewParkArea:Parking2"), 1);
    EXPECT_EQ(bus->Count("CreateNewParkOpen:ParkOpen2"), 1);
    EXPECT_LT(bus->Index("CreateNewParkOpen:ParkOpen2"), bus->Index("PassengerSpawnTime:"));
    EXPECT_LT(bus->Index("PassengerSpawnTime:"), bus->Index("CarSpawnTime:"));
    EXPECT_LT(bus->Index("CarSpawnTime:"), bus->Index("UpdateCarParkTargets:"));
    // Entrances 3 to 5 were not bought: each is opened before its refresh messages.
    EXPECT_EQ(bus->Count("CreateNewEntrance:Entrance"), 3);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(bus->Count("UpdateProgressTime30" + std::to_string(i) + ":"), 1);
        EXPECT_LT(bus->Index("UpdateProgressTime30" + std::to_string(i) + ":"),
                  bus->Index("UpdateQueueNum30" + std::to_string(i) + ":"));
    }
    EXPECT_LT(bus->Index("UpdateQueueNum302:"), bus->Index("CreateNewEntrance:Entrance"));
    // Lounge 1 had two units: units 3 to 9 are added; lounges 2 and 3 get all nine.
    EXPECT_EQ(bus->Count("CreateNewLoungeFirst:LFBox2"), 0);
    EXPECT_EQ(bus->Count("CreateNewLoungeFirst:LFBox3"), 1);
    EXPECT_EQ(bus->Count("UnlockFirstLoungePlus:firstLoungePlus1"), 7);
    EXPECT_EQ(bus->Count("CreateNewLoungeThird:LTBox9"), 1);
    EXPECT_EQ(bus->Count("CreateNewLoungeFourth:ILFBox1"), 0);
    EXPECT_EQ(bus->Count("CreateNewFFApparatus:FFRoomApparatus9"), 1);
    EXPECT_EQ(bus->Count("UnlockSecondFPlus:secondPlus1"), 9);
    // Buildings then stations.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(bus->Count("switchLevel:" + std::to_string(k)), 1);
        EXPECT_EQ(bus->Count("CreateNew:Machine" + std::to_string(k)), 3);
    }
    EXPECT_LT(bus->Index("switchLevel:9"), bus->Index("CreateNew:Machine1"));
    EXPECT_EQ(bus->Count("CameraMoveBounds:"), 0);

    // A second press writes the same records; only what is not already there is created again.
    const std::size_t first = bus->log.size();
    cheat->Btn_AllMax_Click();
    EXPECT_EQ(record->upgradeDict.size(), 9u);
    EXPECT_EQ(record->rukouList.size(), 5u);
    std::vector<std::string> second(bus->log.begin() + static_cast<std::ptrdiff_t>(first), bus->log.end());
    int creations = 0;
    for (const std::string& e : second)
        creations += e.rfind("CreateNewEntrance", 0) == 0 || e.rfind("CreateNewLounge", 0) == 0 ||
                     e.rfind("CreateNewPark", 0) == 0;
    EXPECT_EQ(creations, 0);
    int switches = 0;
    for (const std::string& e : second) switches += e.rfind("switchLevel:", 0) == 0;
    EXPECT_EQ(switches, 9);
}

TEST_F(DebugCheat, SecondMapHasFourLoungesAndKeepsItsGyms) {
    MakeMap(2);
    RestUIDomain gym;
    gym.idk = 1;
    gym.lv = 3;
    record->gymRoomDict[1] = gym;

    cheat->Btn_AllMax_Click();
    ASSERT_EQ(record->restRoomDict.size(), 4u);
    for (const auto& [i, r] : record->restRoomDict) EXPECT_EQ(r.shouHJNum, 4);
    ASSERT_EQ(record->gymRoomDict.size(), 1u);
    EXPECT_EQ(record->gymRoomDict.at(1).lv, 3);
    EXPECT_EQ(record->upgradeDict.at(3).nameDL, "引擎");
    EXPECT_EQ(record->upgradeDict.at(4).nameDL, "车身");
    EXPECT_EQ(record->upgradeDict.at(5).nameDL, "内饰");
    EXPECT_EQ(bus->Count("UnlockFourthLoungePlus:fourthLoungePlus"), 4);
    EXPECT_EQ(bus->Count("CreateNewLoungeFourth:ILFBox4"), 1);
    EXPECT_EQ(bus->Count("CreateNewFFApparatus:FFRoomApparatus1"), 0);
    // From a new park (level 1): the three areas and the opening.
    EXPECT_EQ(bus->Count("CreateNewParkArea:Parking2"), 3);
}

TEST_F(DebugCheat, MissingBuildingRowSkipsItsRoom) {
    MakeMap(1);
    table->JianZhuData.erase(table->JianZhuData.begin() + 1);  // 休息室2
    table->BuildIndexes();
    ConfigManager::Instance().Init();
    gh::LogCapture logs;
    cheat->Btn_AllMax_Click();
    EXPECT_TRUE(logs.Contains("休息室2"));
    EXPECT_EQ(record->restRoomDict.count(2), 0u);
    EXPECT_EQ(record->restRoomDict.count(3), 1u);
    EXPECT_EQ(bus->Count("CreateNewLoungeSecond:LSBox1"), 0);
    EXPECT_EQ(record->upgradeDict.size(), 9u) << "the rest goes on";
}

TEST_F(DebugCheat, SpaceAndButtonAreInertWithTheSwitchOff) {
    MakeMap(1);
    gh::DebugSetting::Set(false);
    const std::size_t stations = record->upgradeDict.size();
    input.PressKey(gh::KeyCode::Space);
    Step();
    cheat->Btn_AllMax_Click();
    EXPECT_EQ(record->upgradeDict.size(), stations);
    EXPECT_EQ(record->parkLot.lvPark, 1);
    EXPECT_TRUE(bus->log.empty());

    input.ReleaseKey(gh::KeyCode::Space);
    Step();
    gh::DebugSetting::Set(true);
    input.PressKey(gh::KeyCode::Space);
    Step();
    EXPECT_EQ(record->upgradeDict.size(), 9u);
}

}  // namespace
}  // namespace camtest
