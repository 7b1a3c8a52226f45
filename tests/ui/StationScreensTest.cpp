// The station screens on the game's own canvases: the build list, the station upgrade screen and
// the statistics, with a fixture map of four stations, a recording bus and a recording bridge;
// the station name helpers and the partner's events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FakeNativeBridge.h"
#include "engine/platform/Prefs.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxNumber.h"
#include "src/services/GameServices.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/QorvExtension.h"
#include "src/ui/screens/Canvas_DataGetUI.h"
#include "src/ui/screens/Canvas_UpgradeUI.h"
#include "src/ui/screens/Canvas_buildUI.h"
#include "src/ui/screens/ItemBuildUI.h"
#include "src/ui/screens/ItemDataGetUI.h"
#include "src/ui/screens/PelinData.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// Notes every message of the keys it listens to, in order.
class BusRecorder : public gh::Component {
public:
    std::vector<std::pair<std::string, std::string>> seen;
    void Listen(const std::string& key) {
        // The text is kept beside the key because some tests depend on it, such as Machine3 under
        // CreateNew. The key is captured by value, so the handler does not depend on the caller's
        // string.
        Oxbow::OxMessageT::Instance().RegisterEvent_M(
            key, Oxbow::OxDelegate<const std::string&>(this, [this, key](const std::string& text) { seen.emplace_back(key, text); }),
            Oxbow::DelegeteType::MULTIPLE);
    }
    static void Describe(gh::TypeBuilder<BusRecorder>&) {}
};

// Index s - 1 holds the name of station s in the numbering of map 1. The names also serve to look
// up the upgrade rows, so they must match nameDaLei exactly.
const char* const kStations[] = {"底盘", "轮胎", "车架", "引擎"};

// Builds a save and config tables by hand, nine stations with fifteen sub-stages each, and drives
// the three station screens over them. A purchase is followed along its whole path: a press or a
// direct handler call changes coins and records in the save, posts messages that the recorder
// keeps, and calls the native bridge, which keeps its calls. SetUp only fills the table;
// LoadTables makes it current. Open does that before showing, so a test that shows its first
// screen by hand has to call LoadTables itself.
class StationScreens : public UiTestFixture {
protected:
    void SetUp() override {
        registry.Register<BusRecorder>("BusRecorder");
        auto fake = std::make_unique<gh::FakeNativeBridge>();
        // Taken before the fake is moved into parts, since the tests read its recorded calls
        // later.
        bridge = fake.get();
        GameServices::Parts parts;
        parts.bridge = std::move(fake);
        parts.prefs = std::make_shared<gh::Prefs>(gh::Prefs::InMemory());
        GameServices::Install(engine, std::move(parts));

        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetEnabled(false);
        all = std::make_shared<SaveSceneDomain>();
        all->sceneDomainDict[1] = GameDataDomain{};
        hub->SetDomainData(all, std::shared_ptr<GameDataDomain>(all, &all->sceneDomainDict[1]));
        // A plain pointer to the record that hub holds, so what a test writes here is what the
        // screens read. It stays valid because all keeps the save alive.
        domain = hub->saveDomain.get();
        domain->currency.money = "0";
        recorder = gh::SceneObject::Create("Recorder")->AddComponent<BusRecorder>();
        // Only these keys are recorded. A test that waits for another one, such as
        // UpdateProgressTime2, has to add it here, or Sent returns an empty list for it.
        for (const char* key : {"switchLevel", "CreateNew", "CameraMoveBounds", "UpdateProgressTime1",
                                "UpdateProgressTime3", "UpdateProgressTime4"})
            recorder->Listen(key);

        for (int s = 1; s <= 9; ++s) {
            auto b = std::make_shared<BuildCanavsConfigData>();
            b->id = s;
            b->nameK = s <= 4 ? kStations[s - 1] : "站" + std::to_string(s);
            b->imgIcon = "icon";
            // Station 1 costs 0, station 2 costs 1000, station 3 costs 2000, and so on; buying 2
            // to 4 takes 6000 in all.
            b->cost = std::to_string((s - 1) * 1000);
            table->BuildCanavsConfigData.push_back(b);
        }
        // Stations 5-9 have upgrade rows too (the list lets a station be bought only then).
        for (int s = 1; s <= 9; ++s) AddStationRows(s, s <= 4 ? kStations[s - 1] : "站" + std::to_string(s));
        MakeScene();
    }
    void TearDown() override {
        // The tables sit in singletons that outlast the fixture. An empty table and a new Init
        // keep these stations out of the tests that follow.
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
    }
    // Fifteen sub-stages: 1-10, 10-20, ... 140-(top); sub-stage 2 adds 30 per cent.
    void AddStationRows(int s, const std::string& name) {
        for (int k = 1; k <= 15; ++k) {
            auto r = std::make_shared<UpgradeCanavsConfigData>();
            // Ids run on through all stations without a gap: station 1 has 1 to 15, station 2
            // starts at 16, and row 2 of station 3 is (3 - 1) * 15 + 2 = 32.
            r->idK = (s - 1) * 15 + k;
            r->idXL = k;
            r->idDL = s;
            r->nameDaLei = name;
            r->imgIcon = name + std::to_string(k);
            // Neighbouring rows share their border: level 10 ends row 1 and begins row 2, and a
            // station reaching it moves on to row 2. The last row starts at 140 and has -1 because
            // it has no upper end.
            r->minLV = k == 1 ? 1 : (k - 1) * 10;
            r->maxLV = k == 15 ? -1 : k * 10;
            // These two grow with the station number, so a screen that reads another station's row
            // comes out with different figures.
            r->value1 = 40.0f * static_cast<float>(s);
            r->value2 = 100.0f * static_cast<float>(s);
            r->value3 = 1.0f;
            r->value4 = 0.01f;
            r->value7 = 1.25e-05f;
            r->value8 = 4.0f;
            r->value9 = 0.24f;
            // The screen shows this as a percentage: 0.3 in row 2 is the X30% promised during
            // sub-stage 1, and 0.5 in row 15 is the X50% at the top.
            r->value10 = k == 1 ? 0.0f : (k == 2 ? 0.3f : (k == 15 ? 0.5f : 0.05f));
            table->UpgradeCanavsConfigData.push_back(r);
        }
    }
    void LoadTables() {
        // The order counts: the indexes are built over the finished rows, then the table is put in
        // place, and then ConfigManager is set up on it.
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
        ConfigManager::Instance().Init();
    }
    void Coins(const std::string& c) { domain->currency.money = c; }
    std::string CoinsNow() const { return domain->currency.money; }
    void Open(CanvasTypeK type) {
        LoadTables();
        // A failed ASSERT returns from this helper only. The test is marked as failed but its body
        // runs on, so the lines after Open may then meet a screen that is not there.
        ASSERT_TRUE(ui->Show(type));
        StepSeconds(0.5f);
    }
    // Needs the build screen to exist and the id to have a row, as both pointers are used
    // directly.
    ItemBuildUI& BuildRow(int id) { return *Canvas_buildUI::Existing()->Row(id); }
    // A hidden button can still be marked interactable, so both are asked.
    bool Clickable(ItemBuildUI& row) { return row.btnBuild->gameObject()->activeSelf() && row.btnBuild->interactable; }
    // Taps at the button's place, so it matters whether the button is shown and live. Calling a
    // Btn_ handler directly skips that and tests the checks inside the handler.
    void Press(gh::Button* b) { Tap(CentreOf(*b->gameObject())); }
    // Keeps the order of sending, so a run of purchases can be compared as a sequence.
    std::vector<std::string> Sent(const std::string& key) const {
        std::vector<std::string> out;
        for (const auto& [k, text] : recorder->seen)
            if (k == key) out.push_back(text);
        return out;
    }
    // A built station s at a level and sub-stage.
    ItemUpgradeUIDomain& Station(int s, int lv = 1, int idXL = 1) {
        // emplace leaves an existing record alone and returns an iterator to it, so a second call
        // for the same station only sets its level and sub-stage anew. The station must be 1 to 4,
        // the size of kStations. The returned reference ends when upgradeDict is cleared.
        auto it = domain->upgradeDict.emplace(s, ItemUpgradeUIDomain::NewStation(kStations[s - 1], s)).first;
        it->second.lvPart = lv;
        it->second.idXL = idXL;
        return it->second;
    }
    Canvas_UpgradeUI& Upgrade() { return *Canvas_UpgradeUI::Instance; }
    std::string Txt(const gh::Ref<gh::Text>& t) { return t->text(); }
    // Looks the row up by name through ConfigManager, so it works only after LoadTables. Expected
    // prices are worked out from these rows instead of being written down as numbers.
    std::shared_ptr<UpgradeCanavsConfigData> Row(int s, int k) {
        return ConfigManager::Instance().GetUpgradeItemData(kStations[s - 1], k);
    }

    std::shared_ptr<Table> table = std::make_shared<Table>();
    gh::FakeNativeBridge* bridge = nullptr;
    GlobalData* hub = nullptr;
    std::shared_ptr<SaveSceneDomain> all;
    GameDataDomain* domain = nullptr;
    BusRecorder* recorder = nullptr;
};

// ---- names and events ----

TEST(StationNames, NumbersByNameOnBothMaps) {
    struct Case {
        const char* name;
        int map1, map2;
    };
    // "车架" and "引擎" trade places between the maps: 3 and 4 on map 1, 4 and 3 on map 2. The last
    // two names belong to no station and give -1.
    const Case cases[] = {{"底盘", 1, 1},   {"轮胎内饰", 2, 2}, {"车架", 3, 4},     {"车身", 3, 4},  {"引擎", 4, 3},
                          {"高级内饰", 5, 5}, {"门窗", 6, 6},     {"涂装", 7, 7},     {"质量检查", 8, 8}, {"性能改造", 9, 9},
                          {"仓库", -1, -1},  {"", -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(QorvExtension::GetGongXuNumBgString(c.name, 1), c.map1) << c.name;
        EXPECT_EQ(QorvExtension::GetGongXuNumBgString(c.name, 2), c.map2) << c.name;
        // A map number other than 2 has to give the numbers of map 1.
        EXPECT_EQ(QorvExtension::GetGongXuNumBgString(c.name, 3), c.map1) << c.name;
    }
    // The short names do not depend on the map: "车身" is 3 although it reads back as 4 on map 2.
    EXPECT_EQ(QorvExtension::GetGongXuNameBgNum(3), "车身");
    // 0 and 10 lie just outside the station numbers 1 to 9.
    EXPECT_EQ(QorvExtension::GetGongXuNameBgNum(0), "no");
    EXPECT_EQ(QorvExtension::GetGongXuNameBgNum(10), "no");
}

TEST_F(StationScreens, SpacingCountsLettersNotBytes) {
    ui->space2 = 12.0f;
    ui->space4 = 3.0f;
    auto* label = gh::SceneObject::Create("Label")->AddComponent<gh::Text>();
    // In UTF-8 "底盘" is two letters in six bytes, yet it must get the same 12 as "ab"; three
    // letters of either script get 3. Counting bytes would put "底盘" among the longer texts.
    const std::pair<const char*, float> cases[] = {{"底盘", 12.0f}, {"质量检", 3.0f}, {"ab", 12.0f}, {"abc", 3.0f}};
    for (const auto& [text, spacing] : cases) {
        QorvExtension::SetTextWithSpacing(label, text);
        EXPECT_EQ(label->characterSpacing, spacing) << text;
        EXPECT_EQ(label->text(), text);
    }
}

TEST_F(StationScreens, StepAndUnlockEvents) {
    // isBuild tells a building just bought from a step. It matters for id 2, which gives
    // 7_unlock_2nd as a building and nothing as a step, but not for id 1, which gives
    // 1_guide_start either way.
    struct Case {
        int id;
        bool isBuild;
        int map;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {1, false, 1, {"1_guide_start"}},   {12, false, 1, {"2_upgrade_1st"}},   {18, true, 2, {"3_upgrade_park"}},
        {24, false, 2, {"4_upgrade_entrance"}}, {40, false, 2, {"map2_unlock"}}, {103, false, 1, {"5_click_doll"}},
        {203, false, 1, {"6_click_entrance"}}, {2, true, 1, {"7_unlock_2nd"}},  {6, true, 1, {"11_unlock_6th"}},
        {2, false, 1, {}},                   {3, true, 2, {}},                  {7, true, 1, {}},
        {1, true, 1, {"1_guide_start"}},
    };
    for (const Case& c : cases) {
        all->sceneNum = c.map;
        // Cleared for each case, so an event from the case before cannot stand in for one that is
        // missing.
        bridge->ClearCalls();
        GuidCtrl::JudgeForPelin(c.id, c.isBuild);
        EXPECT_EQ(bridge->ArgumentsOf("SendGuidEvent"), c.events) << c.id << " " << c.isBuild << " map " << c.map;
    }
}

TEST_F(StationScreens, LevelEventsOfTheNthBuilding) {
    // Starting building n also finishes building n - 1. The first has none before it, so 1 sends a
    // start and no finish.
    PelinData::SendLevelEvent(1);
    EXPECT_TRUE(bridge->ArgumentsOf("FinishLevelTovi").empty());
    EXPECT_EQ(bridge->ArgumentsOf("StartLevelTovi"), std::vector<std::string>{"1"});
    bridge->ClearCalls();
    PelinData::SendLevelEvent(5);
    // The full call list is read here because ArgumentsOf picks out one name and cannot show that
    // the finish comes before the start.
    ASSERT_EQ(bridge->Calls().size(), 2u);
    EXPECT_EQ(bridge->Calls()[0].name, "FinishLevelTovi");
    EXPECT_EQ(bridge->Calls()[0].argument, "4");
    EXPECT_EQ(bridge->Calls()[1].argument, "5");
}

// ---- build list ----

TEST_F(StationScreens, NewGameListHasOnlyRowTwoToBuy) {
    // All nine stations together cost 36000, so money is not what keeps rows 3 to 9 shut; it is
    // their turn.
    Coins("1000000");
    Open(CanvasTypeK::BUILD);
    EXPECT_TRUE(BuildRow(1).imgBuildDone->gameObject()->activeSelf());
    EXPECT_FALSE(BuildRow(1).btnBuild->gameObject()->activeSelf());
    EXPECT_TRUE(Clickable(BuildRow(2)));
    for (int id = 3; id <= 9; ++id) EXPECT_FALSE(Clickable(BuildRow(id))) << id;
    // Only row 2 keeps the tutorial's finger.
    for (int id = 1; id <= 9; ++id)
        EXPECT_EQ(BuildRow(id).transform()->Find("FingerPointObj") != nullptr, id == 2) << id;

    // One coin below the price of row 2. The save is changed directly, so a frame has to pass
    // before the row follows.
    Coins("999");
    Step();
    EXPECT_FALSE(Clickable(BuildRow(2)));  // too few coins: grey
    EXPECT_EQ(BuildRow(2).btnBuild->gameObject()->GetComponent<gh::Image>()->color, ui->gray);
}

TEST_F(StationScreens, BuyingStationsInTurn) {
    Coins("100000");
    all->pelinBuildID = 3;  // three buildings bought before, on any map
    Open(CanvasTypeK::BUILD);
    Press(BuildRow(2).btnBuild.Get());

    EXPECT_EQ(CoinsNow(), "99000");
    EXPECT_TRUE(BuildRow(2).imgBuildDone->gameObject()->activeSelf());
    // A purchase opens the next row and no further one; rows 4 to 9 stay shut however many coins
    // are left.
    EXPECT_TRUE(Clickable(BuildRow(3)));
    for (int id = 4; id <= 9; ++id) EXPECT_FALSE(Clickable(BuildRow(id))) << id;
    EXPECT_EQ(Sent("switchLevel"), std::vector<std::string>{"2"});
    EXPECT_EQ(Sent("CameraMoveBounds"), std::vector<std::string>{""});
    EXPECT_EQ(bridge->ArgumentsOf("SendGuidEvent"), std::vector<std::string>{"7_unlock_2nd"});
    // These numbers come from the count of purchases and not from the station: station 2 was
    // bought, but as the fourth building, so 3 is finished and 4 started.
    EXPECT_EQ(bridge->ArgumentsOf("FinishLevelTovi"), std::vector<std::string>{"3"});
    EXPECT_EQ(bridge->ArgumentsOf("StartLevelTovi"), std::vector<std::string>{"4"});
    EXPECT_EQ(all->pelinBuildID, 4);

    for (int k = 3; k <= 4; ++k) Press(BuildRow(k).btnBuild.Get());
    // Three stations were bought, yet there are four records: the one of station 1 is there
    // without a purchase.
    ASSERT_EQ(domain->upgradeDict.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        const ItemUpgradeUIDomain& r = domain->upgradeDict.at(k);
        EXPECT_EQ(r.nameDL, kStations[k - 1]);
        EXPECT_EQ(r.idDL, k);
        EXPECT_EQ(r.idXL, 1);
    }
    EXPECT_EQ(Sent("switchLevel"), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(bridge->ArgumentsOf("StartLevelTovi"), (std::vector<std::string>{"4", "5", "6"}));
}

TEST_F(StationScreens, SecondPressAndTheTutorialsPressChargeOnce) {
    Coins("5000");
    Open(CanvasTypeK::BUILD);
    // The tutorial's way of buying row 2 needs no tap and must charge like the button: 5000
    // becomes 4000.
    Canvas_buildUI::Existing()->GuidBuyMachine();
    EXPECT_EQ(CoinsNow(), "4000");
    // The capture begins after the good purchase, so the lines it holds come from the two refused
    // ones.
    gh::LogCapture log;
    Canvas_buildUI::Existing()->GuidBuyMachine();  // row 2 is built: its hidden button is refused
    BuildRow(4).Btn_Build_Click();                   // not yet next
    EXPECT_EQ(CoinsNow(), "4000");
    EXPECT_EQ(Sent("switchLevel"), std::vector<std::string>{"2"});
    EXPECT_EQ(bridge->ArgumentsOf("StartLevelTovi").size(), 1u);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(StationScreens, RefusedPaymentAndTakenRecordKey) {
    Coins("500");
    Open(CanvasTypeK::BUILD);
    // Called past the grey button, so the payment itself has to turn down 500 against a price of
    // 1000 and leave the slot unbuilt.
    BuildRow(2).Btn_Build_Click();
    EXPECT_EQ(CoinsNow(), "500");
    EXPECT_TRUE(Sent("switchLevel").empty());
    EXPECT_FALSE(domain->buildDict.at(2).isBuildDone);

    // A save with a gap: key 2 holds another station; station 2 keeps it and gets none.
    domain->upgradeDict.emplace(2, ItemUpgradeUIDomain::NewStation("车架", 3));
    Coins("5000");
    gh::LogCapture log;
    BuildRow(2).Btn_Build_Click();
    EXPECT_EQ(domain->upgradeDict.at(2).nameDL, "车架");
    // Station 1's record and the one placed under key 2 by hand; the press adds none.
    EXPECT_EQ(domain->upgradeDict.size(), 2u);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(StationScreens, StationNineRaisesTheCurrencyEventTwiceUnlessCoinsAreUnlimited) {
    for (bool unlimited : {false, true}) {
        // Each pass puts the slots back to eight built and the ninth next, and drops the record
        // made by the pass before. Without this, row 9 would already be built in the second pass
        // and nothing could be bought.
        for (auto& [id, slot] : domain->buildDict) {
            slot.isBuildDone = id < 9;
            slot.isCanClick = id == 9;
        }
        domain->upgradeDict.erase(9);
        domain->privilegeData.infinityCoin = unlimited;
        Coins("100000");
        if (!Canvas_buildUI::Existing()) Open(CanvasTypeK::BUILD);
        int raised = 0;
        const auto id = hub->CurrencyChangeEvent.Subscribe([&raised](const std::string&, const std::string&) { ++raised; });
        BuildRow(9).Btn_Build_Click();
        // The handler refers to the local raised, so it has to be removed before this pass ends
        // and the variable is gone.
        hub->CurrencyChangeEvent.Unsubscribe(id);
        EXPECT_EQ(raised, unlimited ? 0 : 2) << unlimited;
        EXPECT_TRUE(domain->buildDict.at(9).isBuildDone);
    }
}

// ---- station upgrade ----

TEST_F(StationScreens, LevelPriceShownAndCharged) {
    struct Case {
        int station, lv;
        bool twoDecimals;
    };
    // Both station and level decide the form of the label: station 1 has two decimals at level 9
    // but none at level 10, and station 2 has none at level 5.
    const Case cases[] = {{1, 9, true}, {1, 10, false}, {2, 5, false}};
    Open(CanvasTypeK::BUILD);  // any screen: loads the tables
    for (const Case& c : cases) {
        domain->upgradeDict.clear();
        // Station 1 is present in each case. Where the case is about station 1 itself, the next
        // line finds this same record and only sets its level.
        Station(1);
        ItemUpgradeUIDomain& record = Station(c.station, c.lv, c.lv >= 10 ? 2 : 1);
        if (!Canvas_UpgradeUI::Instance) {
            ui->Hide(CanvasTypeK::BUILD, true, 0.0f);
            Open(CanvasTypeK::UPGRADE);
        }
        // The records were replaced while the screen was open, so the station is chosen again
        // before prices are read.
        Upgrade().ShowWhichMachine(kStations[c.station - 1]);
        const float price = RuleManager::GetUpgradeCanavLVCost(record.lvPart, Upgrade().dataC.get(), Row(c.station, 1).get());
        // The charge is the price cut down to a whole number, even where the label has decimals: a
        // price of 12.75 would be shown as 12.75 and cost 12.
        const gh::BigInt charged = gh::BigInt::FromDouble(std::trunc(static_cast<double>(price)));
        char two[64];
        std::snprintf(two, sizeof two, "%.2f", static_cast<double>(price));
        EXPECT_EQ(Txt(Upgrade().txtBtnUpgrade), c.twoDecimals ? std::string(two) : Oxbow::OxNumber::serializeNumber(charged))
            << c.station << " " << c.lv;
        // With seven coins above the charge, a rest of exactly 7 proves the amount taken, whatever
        // the price came to.
        Coins((charged + gh::BigInt(7)).ToString());
        Upgrade().Btn_Upgrade_Click();
        EXPECT_EQ(CoinsNow(), "7") << c.station << " " << c.lv;
        EXPECT_EQ(record.lvPart, c.lv + 1);
    }
}

TEST_F(StationScreens, DoneMarksAtTheTop) {
    Station(2);
    // Level 1000 in the last row, with four lines and software level 10 set below, puts all three
    // purchases at their end.
    ItemUpgradeUIDomain& r = Station(1, 1000, 15);
    r.liuShuiNum = 4;
    r.lvRuanJian = 10;
    // This is 10 to the power of 20, too large for a 64-bit integer, so coins must be counted as
    // big numbers. It also rules out lack of money as the reason for the dead buttons.
    Coins("100000000000000000000");
    Open(CanvasTypeK::UPGRADE);
    Canvas_UpgradeUI& s = Upgrade();
    EXPECT_TRUE(s.objBtnDoneUp->activeSelf());
    EXPECT_TRUE(s.objBtnDoneBuy->activeSelf());
    EXPECT_TRUE(s.objBtnDoneRJ->activeSelf());
    EXPECT_FALSE(s.btnUpgrade->interactable);
    EXPECT_FALSE(s.btnBuy->interactable);
    EXPECT_FALSE(s.btnUpdate->interactable);
    EXPECT_EQ(Txt(s.txtJiaGongNum), "4/4");
    EXPECT_EQ(Txt(s.txtGradeR), "MAX");
    EXPECT_EQ(Txt(s.txtMoney), "X50%");
    EXPECT_FALSE(s.txtGradeL->gameObject()->activeSelf());
    const std::string before = CoinsNow();
    // Taps come first, then the handlers directly: the limits must hold inside the handlers too,
    // not just through dead buttons.
    for (gh::Button* b : {s.btnUpgrade.Get(), s.btnBuy.Get(), s.btnUpdate.Get()}) Press(b);
    s.Btn_Upgrade_Click();
    s.Btn_Buy_Click();
    s.Btn_Gengxin_Click();
    EXPECT_EQ(CoinsNow(), before);
    EXPECT_TRUE(Sent("CreateNew").empty());
}

TEST_F(StationScreens, SubStageAdvanceRaisesThePrice) {
    // One level below the border at 10, so a single upgrade moves both the level and the
    // sub-stage.
    ItemUpgradeUIDomain& r = Station(1, 9, 1);
    Coins("100000000");
    Open(CanvasTypeK::UPGRADE);
    Canvas_UpgradeUI& s = Upgrade();
    EXPECT_EQ(Txt(s.txtMoney), "X30%");  // the next sub-stage's bonus, not 30.000002
    // The figure for level 10 by row 1, which has no bonus. Comparing it with level 10 by row 2
    // shows that the rise comes from the sub-stage and not from the level alone.
    const gh::BigInt plain = RuleManager::GetUpgradeCanavsDanJian(10, Row(1, 1).get());
    Press(s.btnUpgrade.Get());
    EXPECT_EQ(r.lvPart, 10);
    EXPECT_EQ(r.idXL, 2);
    EXPECT_EQ(s.dataC->idXL, 2);
    // The slider measures progress within the sub-stage, and level 10 is the very start of 10 to
    // 20.
    EXPECT_FLOAT_EQ(s.slider1->value(), 0.0f);
    EXPECT_EQ(r.priceSaleDataGet, RuleManager::GetUpgradeCanavsDanJian(10, Row(1, 2).get()).ToString());
    EXPECT_GT(RuleManager::GetUpgradeCanavsDanJian(10, Row(1, 2).get()), plain);
    EXPECT_TRUE(s.sliderEF->gameObject()->activeSelf());
    // The effect is on right after the press and must have switched itself off once these 5.2
    // seconds are over.
    StepSeconds(5.2f);
    EXPECT_FALSE(s.sliderEF->gameObject()->activeSelf());
}

TEST_F(StationScreens, LineAndSoftwareMessages) {
    struct Case {
        int map;
        int station;
        const char* key;
    };
    // The key carries the station's number on the current map. The engine has its record under 4
    // in both cases, but is told as 4 on map 1 and as 3 on map 2.
    const Case cases[] = {{1, 4, "UpdateProgressTime4"}, {2, 4, "UpdateProgressTime3"}, {1, 1, "UpdateProgressTime1"}};
    for (int s = 1; s <= 4; ++s) Station(s);
    Coins("100000000000");
    Open(CanvasTypeK::UPGRADE);
    for (const Case& c : cases) {
        all->sceneNum = c.map;
        recorder->seen.clear();
        Upgrade().ShowWhichMachine(kStations[c.station - 1]);
        Upgrade().Btn_Gengxin_Click();
        EXPECT_EQ(Sent(c.key), std::vector<std::string>{""}) << c.key;
    }
    // The last case left the game on map 1, where "车架" is number 3, hence Machine3 below.
    Upgrade().ShowWhichMachine("车架");
    Press(Upgrade().btnBuy.Get());
    EXPECT_EQ(Sent("CreateNew"), std::vector<std::string>{"Machine3"});
    EXPECT_EQ(domain->upgradeDict.at(3).liuShuiNum, 2);
    EXPECT_EQ(Txt(Upgrade().txtJiaGongNum), "2/4");
}

TEST_F(StationScreens, RefusedPaymentChangesNothing) {
    ItemUpgradeUIDomain& r = Station(1, 5);
    Coins("0");
    Open(CanvasTypeK::UPGRADE);
    Canvas_UpgradeUI& s = Upgrade();
    // No coins leave the buttons grey, so the handlers are called directly; each must refuse
    // before it touches the record or sends a message.
    s.Btn_Upgrade_Click();
    s.Btn_Buy_Click();
    s.Btn_Gengxin_Click();
    EXPECT_EQ(r.lvPart, 5);
    EXPECT_EQ(r.liuShuiNum, 1);
    EXPECT_EQ(r.lvRuanJian, 1);
    EXPECT_TRUE(recorder->seen.empty());
    EXPECT_FALSE(s.btnUpgrade->interactable);
    EXPECT_EQ(s.btnUpgrade->gameObject()->GetComponent<gh::Image>()->color, ui->gray);
}

TEST_F(StationScreens, ArrowsPageThroughStations) {
    Open(CanvasTypeK::UPGRADE);
    Canvas_UpgradeUI& s = Upgrade();
    EXPECT_FALSE(s.btnLeft->gameObject()->activeSelf());
    EXPECT_FALSE(s.btnRight->gameObject()->activeSelf());
    EXPECT_FALSE(s.txtBtnDes->gameObject()->activeSelf());
    Station(2);
    Station(3);
    // The two stations were added while the screen was open; choosing a station again makes the
    // arrows take them into account.
    s.ShowWhichMachine("底盘");
    EXPECT_FALSE(s.btnLeft->gameObject()->activeSelf());
    EXPECT_TRUE(s.btnRight->gameObject()->activeSelf());
    Press(s.btnRight.Get());
    EXPECT_EQ(s.nowShowNum, 2);
    EXPECT_TRUE(s.btnLeft->gameObject()->activeSelf());
    EXPECT_TRUE(s.btnRight->gameObject()->activeSelf());
    Press(s.btnRight.Get());
    EXPECT_EQ(s.nowShowNum, 3);
    EXPECT_FALSE(s.btnRight->gameObject()->activeSelf());
    // Called past the hidden arrow, a step to the right from the last station has to stay at 3 and
    // not run on or wrap round.
    s.Btn_Right_Click();
    EXPECT_EQ(s.nowShowNum, 3);
    Press(s.btnLeft.Get());
    EXPECT_EQ(s.nowShowNum, 2);
}

TEST_F(StationScreens, StationWithoutRecordOrRowShowsNothing) {
    struct Case {
        const char* what;
        int idXL;
        bool record;
    };
    const Case cases[] = {{"no record", 1, false}, {"no sub-stage row", 40, true}};
    for (const Case& c : cases) {
        domain->upgradeDict.clear();
        // Rows end at sub-stage 15, so 40 finds the record but no row to go with it.
        if (c.record) Station(1, 3, c.idXL);
        Coins("1000000000");
        if (!Canvas_UpgradeUI::Instance) Open(CanvasTypeK::UPGRADE);
        // Started after the screen is open, so the count covers just the choice of the station,
        // the three presses and one frame. A screen that complained at each press or frame would
        // log more than the one line allowed.
        gh::LogCapture log;
        Upgrade().ShowWhichMachine("底盘");
        Upgrade().Btn_Upgrade_Click();
        Upgrade().Btn_Buy_Click();
        Upgrade().Btn_Gengxin_Click();
        Step();
        EXPECT_EQ(CoinsNow(), "1000000000") << c.what;
        EXPECT_TRUE(recorder->seen.empty()) << c.what;
        EXPECT_EQ(log.Lines().size(), 1u) << c.what;  // logged once
    }
}

TEST_F(StationScreens, PurchaseBeforeTheFirstFrameSelectsFirst) {
    Station(1, 3);
    Coins("1000000");
    LoadTables();
    // Shown without the half second that Open lets pass, so the screen has not yet had a frame
    // when the press comes and must settle its station within the press.
    ASSERT_TRUE(ui->Show(CanvasTypeK::UPGRADE));
    Upgrade().Btn_Upgrade_Click();  // the tutorial presses in the frame of the show
    EXPECT_EQ(domain->upgradeDict.at(1).lvPart, 4);
    EXPECT_NE(CoinsNow(), "1000000");
}

// ---- statistics ----

TEST_F(StationScreens, StatisticsRowsFiguresAndTheWayToTheUpgradeScreen) {
    ItemUpgradeUIDomain& r1 = Station(1, 12, 40);  // beyond the last row: pulled back to 15
    Station(2, 3);
    // These three add up to the 3 of "3/32" in the row of station 2.
    hub->UsedMachine2_1 = 1;
    hub->UsedMachine2_2 = 1;
    hub->UsedMachine2_4 = 1;
    Open(CanvasTypeK::DATAGET);
    Canvas_DataGetUI& stats = *Canvas_DataGetUI::Instance;
    // r1 refers to the save, so the record itself must be corrected and not just the figure on the
    // screen.
    EXPECT_EQ(r1.idXL, 15);
    ASSERT_EQ(stats.itemObjDict.size(), 2u);
    // The same row object is read again after the trip to the upgrade screen, so rows have to
    // survive the statistics being hidden.
    ItemDataGetUI& row2 = *stats.itemObjDict.at(2).Get();
    EXPECT_EQ(row2.txtCrowedNum->text(), "3/32");
    EXPECT_EQ(row2.data1.txtShouyi, RuleManager::GetUpgradeCanavsDanJian(3, Row(2, 1).get()).ToString());
    EXPECT_EQ(row2.txtGrade->text(), "3");
    EXPECT_EQ(row2.txtJiaGongNum->text(), "1/4");

    // Through the row's button to the station's screen, and back by its close button.
    Press(row2.btnUpgrade.Get());
    StepSeconds(0.5f);
    ASSERT_NE(Canvas_UpgradeUI::Instance, nullptr);
    EXPECT_TRUE(Active(CanvasTypeK::UPGRADE));
    EXPECT_EQ(Upgrade().nowShowNum, 2);
    domain->upgradeDict.at(2).priceSaleDataGet = "777";  // as a shop bonus would make it
    Press(Upgrade().btnClose.Get());
    StepSeconds(0.5f);
    EXPECT_TRUE(Active(CanvasTypeK::DATAGET));
    EXPECT_FALSE(Active(CanvasTypeK::UPGRADE));
    EXPECT_FALSE(stats.showUpgrade);
    // On the way back the row must take its figure from the save again; otherwise it would still
    // show the one worked out for level 3.
    EXPECT_EQ(row2.data1.txtShouyi, "777");

    // A station built later gets its row at the next show.
    ui->Hide(CanvasTypeK::DATAGET, true, 0.0f);
    StepSeconds(0.5f);
    Station(3);
    ASSERT_TRUE(ui->Show(CanvasTypeK::DATAGET));
    StepSeconds(0.5f);
    EXPECT_EQ(stats.itemObjDict.size(), 3u);
}

TEST_F(StationScreens, CarParkUseAsWholePercent) {
    Open(CanvasTypeK::DATAGET);
    Canvas_DataGetUI& stats = *Canvas_DataGetUI::Instance;
    const float park = hub->GetCarParkValue();
    EXPECT_EQ(stats.txtProperNum5->text(), GlobalData::FormatP0(park));
    EXPECT_FLOAT_EQ(stats.slider2->value(), park);
    // Rounded to the nearest whole percent: 45.6 becomes 46, where cutting off would give 45.
    EXPECT_EQ(GlobalData::FormatP0(0.456f), "46%");
}

// ---- end to end ----

TEST_F(StationScreens, BuildThenUpgradeThenStatisticsByTaps) {
    Coins("100000000");
    Open(CanvasTypeK::BUILD);
    Press(BuildRow(2).btnBuild.Get());
    EXPECT_EQ(Sent("switchLevel"), std::vector<std::string>{"2"});
    // The close button is found by its path in the canvas, so renaming Panel or BtnClose breaks
    // this test.
    Press(Canvas_buildUI::Existing()->gameObject()->transform()->Find("Panel/BtnClose")->gameObject()->GetComponent<gh::Button>());
    StepSeconds(0.5f);
    EXPECT_FALSE(Active(CanvasTypeK::BUILD));

    // Plain Show is enough here, as the tables are still loaded from the Open above.
    ASSERT_TRUE(ui->Show(CanvasTypeK::UPGRADE));
    StepSeconds(0.5f);
    Upgrade().ShowWhichMachine("轮胎");
    // The three taps raise three separate counters of one record from 1 to 2: the level, the lines
    // and the software level.
    Press(Upgrade().btnUpgrade.Get());
    Press(Upgrade().btnBuy.Get());
    Press(Upgrade().btnUpdate.Get());
    const ItemUpgradeUIDomain& r = domain->upgradeDict.at(2);
    EXPECT_EQ(r.lvPart, 2);
    EXPECT_EQ(r.liuShuiNum, 2);
    EXPECT_EQ(r.lvRuanJian, 2);
    EXPECT_EQ(Sent("CreateNew"), std::vector<std::string>{"Machine2"});
    Press(Upgrade().btnLeft.Get());
    EXPECT_EQ(Upgrade().nowShowNum, 1);
    Press(Upgrade().btnClose.Get());
    StepSeconds(0.5f);
    EXPECT_FALSE(Active(CanvasTypeK::UPGRADE));

    ASSERT_TRUE(ui->Show(CanvasTypeK::DATAGET));
    StepSeconds(0.5f);
    EXPECT_EQ(Canvas_DataGetUI::Instance->itemObjDict.size(), 2u);
    // The grade is the level bought by tap on the upgrade screen, which reaches the statistics
    // through the shared save.
    EXPECT_EQ(Canvas_DataGetUI::Instance->itemObjDict.at(2)->txtGrade->text(), "2");
}

}  // namespace
}  // namespace ui_test
