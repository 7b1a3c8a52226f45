// The wardrobe screen on the game's own canvas: lockers and prices by level, lockers in use, the
// tutorial's free upgrade and the top level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"
#include "src/ui/screens/Canvas_GengYiShiUI.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// Records the text of each CreateNewWardrobe message in order, so tests can count the upgrades
// that were announced. It subscribes in Start, so it must be in the scene before frames run; the
// fixture adds it ahead of MakeScene, which ends with a Step.
class WardrobeBus : public gh::Component {
public:
    std::vector<std::string> seen;
    void Start() override {
        Oxbow::OxMessageT::Instance().RegisterEvent_M(
            "CreateNewWardrobe", Oxbow::OxDelegate<const std::string&>(this, [this](const std::string& t) { seen.push_back(t); }),
            Oxbow::DelegeteType::MULTIPLE);
    }
    static void Describe(gh::TypeBuilder<WardrobeBus>&) {}
};

// Sets up a save without wardrobe rooms and a building table with the single row 13, whose top
// level is 3. Tests set the money and tutorial flag first, then open the screen.
class WardrobeScreen : public UiTestFixture {
protected:
    void SetUp() override {
        registry.Register<WardrobeBus>("WardrobeBus");
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetEnabled(false);
        all = std::make_shared<SaveSceneDomain>();
        all->sceneDomainDict[1] = GameDataDomain{};
        hub->SetDomainData(all, std::shared_ptr<GameDataDomain>(all, &all->sceneDomainDict[1]));
        domain = hub->saveDomain.get();
        // Emptied so that the screen has to create room 1 itself.
        domain->gysRoomDict.clear();
        bus = gh::SceneObject::Create("Bus")->AddComponent<WardrobeBus>();
        auto row = std::make_shared<JianZhuData>();
        row->idK = 13;
        row->buildName = "更衣室";
        row->maxLV = 3;
        table->JianZhuData.push_back(row);
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
        ConfigManager::Instance().Init();
        MakeScene();
    }
    // Puts an empty table back into the shared singletons, so row 13 does not leak into later
    // tests.
    void TearDown() override {
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
    }
    // Uses EXPECT_TRUE because the fatal ASSERT form cannot be used in a function that returns a
    // value.
    Canvas_GengYiShiUI& Open() {
        EXPECT_TRUE(ui->Show(CanvasTypeK::Canvas_GengYiShi));
        StepSeconds(0.5f);
        return *Canvas_GengYiShiUI::InstanceK;
    }
    std::string Coins() const { return domain->currency.money; }

    std::shared_ptr<Table> table = std::make_shared<Table>();
    GlobalData* hub = nullptr;
    std::shared_ptr<SaveSceneDomain> all;
    GameDataDomain* domain = nullptr;
    WardrobeBus* bus = nullptr;
};

// Level 1 has 8 lockers and asks 100, so 1000 coins become 900. Level 2 has 16 lockers and asks
// 225, and the slider goes from 0 to 2/3 of the top level 3.
TEST_F(WardrobeScreen, LevelsLockersPricesAndUse) {
    domain->currency.money = "1000";
    Canvas_GengYiShiUI& s = Open();
    ASSERT_EQ(domain->gysRoomDict.count(1), 1u);  // made on the first show
    EXPECT_EQ(s.txtHave->text(), "8");
    EXPECT_EQ(s.txtBtnUpgrade->text(), "100");
    EXPECT_FLOAT_EQ(s.slider3->value(), 0.0f);
    EXPECT_EQ(s.txtUsed->text(), "1");

    Tap(CentreOf(*s.btnUpgrade->gameObject()));
    EXPECT_EQ(Coins(), "900");
    EXPECT_EQ(domain->gysRoomDict.at(1).lv, 2);
    EXPECT_EQ(s.txtHave->text(), "16");
    EXPECT_EQ(s.txtBtnUpgrade->text(), "225");
    EXPECT_FLOAT_EQ(s.slider3->value(), 2.0f / 3.0f);
    EXPECT_EQ(bus->seen, std::vector<std::string>{"Wardrobe1"});

    // More boxes in use than the room has: the label stops at the 16 lockers of level 2.
    hub->UsedGYSBox = 20;
    Step();
    EXPECT_EQ(s.txtUsed->text(), "16");

    domain->currency.money = "100";
    Step();
    EXPECT_FALSE(s.btnUpgrade->interactable);  // 225 needed
    // Called past the disabled button to show that the handler checks the price too: neither the
    // level nor the message count moves.
    s.Btn_Upgrade_Click();
    EXPECT_EQ(domain->gysRoomDict.at(1).lv, 2);
    EXPECT_EQ(bus->seen.size(), 1u);
}

// With canGuid set, two clicks at zero coins lift the room from level 1 to 3, and each one sends a
// message. The top level still binds.
TEST_F(WardrobeScreen, TutorialUpgradesFreeButNeverPastTheTop) {
    domain->currency.money = "0";
    hub->canGuid = true;
    Canvas_GengYiShiUI& s = Open();
    s.Btn_Upgrade_Click();
    s.Btn_Upgrade_Click();
    EXPECT_EQ(domain->gysRoomDict.at(1).lv, 3);
    EXPECT_EQ(Coins(), "0");
    EXPECT_EQ(bus->seen, (std::vector<std::string>{"Wardrobe1", "Wardrobe1"}));
    Step();
    EXPECT_TRUE(s.objBtnDone->activeSelf());
    EXPECT_EQ(s.txtBtnUpgrade->text(), "MAX");

    s.Btn_Upgrade_Click();  // at the top: refused, tutorial or not
    hub->canGuid = false;
    // Plenty of coins, so the refusal below can only come from the top level and not from the
    // price.
    domain->currency.money = "100000000";
    Step();
    EXPECT_FALSE(s.btnUpgrade->interactable);
    s.Btn_Upgrade_Click();
    EXPECT_EQ(domain->gysRoomDict.at(1).lv, 3);
    EXPECT_EQ(Coins(), "100000000");
    EXPECT_EQ(bus->seen.size(), 2u);
}

// Uses Show directly because Open steps half a second, which would let the screen set itself up.
// Here the click comes before any frame, so it has to create the room first and then charge 100
// for level 2.
TEST_F(WardrobeScreen, PressInTheFrameOfTheShowSetsUpFirst) {
    domain->currency.money = "100";
    ASSERT_TRUE(ui->Show(CanvasTypeK::Canvas_GengYiShi));
    Canvas_GengYiShiUI::InstanceK->Btn_Upgrade_Click();
    EXPECT_EQ(domain->gysRoomDict.at(1).lv, 2);
    EXPECT_EQ(Coins(), "0");
}

}  // namespace
}  // namespace ui_test
