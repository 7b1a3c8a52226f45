// The map selection screen on its own canvas: card states, buying and going to a map.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/state/GlobalData.h"
#include "src/ui/screens/Canvas_ChangeSceneUI.h"
#include "src/ui/screens/itemCarUI.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// Opens the map selection screen on a small table of three maps and checks its cards against the
// save. The table and the scene loader are replaced through global hooks: the loader only notes
// which map was asked for, so no scene is loaded. Open publishes the save, the coins and the table
// before it shows the screen, so tests that alter a row do so first. TearDown puts an empty table
// back for the tests that follow.
class MapSelection : public UiTestFixture {
protected:
    void SetUp() override {
        auto* hubObject = gh::SceneObject::Create("GlobalData");
        hub = hubObject->AddComponent<GlobalData>();
        hub->SetEnabled(false);
        all = std::make_shared<SaveSceneDomain>();
        MakeScene();
        AddMap(1, "0");
        AddMap(2, "1000000000000000");
        AddMap(3, "0");
        // The function captures this fixture, which is why TearDown has to clear it before the
        // fixture is gone.
        Canvas_ChangeSceneUI::loadScene = [this](std::int32_t n, bool change) {
            loads.push_back(n);
            EXPECT_TRUE(change);
        };
    }
    void TearDown() override {
        Canvas_ChangeSceneUI::loadScene = nullptr;
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
    }
    void AddMap(int id, std::string cost) {
        auto row = std::make_shared<SceneData>();
        row->ID = id;
        row->BuyCost = std::move(cost);
        row->carpic = id;
        table->SceneData.push_back(row);
    }
    // Plays map `current` with records of the maps in `owned`, then opens the screen.
    void Open(int current, std::vector<int> owned, const std::string& coins) {
        for (int n : owned) all->sceneDomainDict[n] = GameDataDomain{};
        all->sceneNum = current;
        hub->SetDomainData(all, std::shared_ptr<GameDataDomain>(all, &all->sceneDomainDict[current]));
        hub->saveDomain->currency.money = coins;
        // The order matters: the indexes are built once the rows are final, then the table is
        // published, and only then is the configuration set up again on top of it.
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
        ConfigManager::Instance().Init();
        // A failed ASSERT leaves only this helper, not the calling test, which would carry on
        // without a screen.
        ASSERT_TRUE(ui->Show(CanvasTypeK::CHANGESCENE));
        StepSeconds(0.5f);
    }
    itemCarUI& Card(int n) { return *Canvas_ChangeSceneUI::Instance->allItemsDict.at(n).Get(); }
    // "buy", "goto", "here" or "" for what a card shows.
    static std::string State(itemCarUI& card) {
        // The parts are joined, so a card showing two things at once yields something like
        // "buygoto" and fails the comparison.
        std::string s;
        if (card.btnBuy->gameObject()->activeSelf()) s += "buy";
        if (card.btnGoto->gameObject()->activeSelf()) s += "goto";
        if (card.objHere->activeSelf()) s += "here";
        return s;
    }

    std::shared_ptr<Table> table = std::make_shared<Table>();
    GlobalData* hub = nullptr;
    std::shared_ptr<SaveSceneDomain> all;
    std::vector<int> loads;
};

TEST_F(MapSelection, CardStatesFollowTheMapsOwnedAndPlayed) {
    struct Case {
        int current;
        std::vector<int> owned;
        std::string card1, card2, card3;
    };
    // Map 3 is not owned and costs "0", yet its card offers nothing in any of the cases.
    const Case cases[] = {
        {1, {1}, "here", "buy", ""},
        {1, {1, 2}, "here", "goto", ""},
        {2, {1, 2}, "goto", "here", ""},
    };
    for (const Case& c : cases) {
        all->sceneDomainDict.clear();
        Open(c.current, c.owned, "0");
        EXPECT_EQ(State(Card(1)), c.card1) << c.current;
        EXPECT_EQ(State(Card(2)), c.card2) << c.current;
        EXPECT_EQ(State(Card(3)), c.card3) << c.current;
        ui->Hide(CanvasTypeK::CHANGESCENE, true, 0.4f);
        // The canvas is destroyed and its entry dropped, so the next Open builds new cards instead
        // of reusing those of the last case.
        gh::Object::Destroy(Canvas(CanvasTypeK::CHANGESCENE));
        ui->canvasObjDict.clear();
        Step();
    }
}

TEST_F(MapSelection, BuyingTheSecondMapNeedsItsPriceAndLoadsItOnce) {
    // One coin short of the price of 1000000000000000.
    Open(1, {1}, "999999999999999");
    itemCarUI& card = Card(2);
    EXPECT_FALSE(card.btnBuy->interactable);
    // Calling the handler directly goes round the greyed button, so the handler has to check the
    // price itself.
    card.Btn_Buy_Click();
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(all->sceneNum, 1);

    hub->saveDomain->currency.money = "1000000000000005";
    // The open screen picks up the new balance within a frame, without being opened again.
    Step();
    EXPECT_TRUE(card.btnBuy->interactable);
    Tap(CentreOf(*card.btnBuy->gameObject()));
    EXPECT_EQ(loads, std::vector<int>{2});
    EXPECT_EQ(all->sceneNum, 2);
    // 1000000000000005 less the price leaves 5, so the price was taken exactly once.
    EXPECT_EQ(hub->saveDomain->currency.money, "5");
    EXPECT_EQ(State(card), "goto");
    // While the map loads, nothing else switches.
    card.Btn_Goto_Click();
    Card(1).Btn_Goto_Click();
    EXPECT_EQ(loads, std::vector<int>{2});
}

TEST_F(MapSelection, GoingBackToTheFirstMapIsFree) {
    Open(2, {1, 2}, "123");
    Tap(CentreOf(*Card(1).btnGoto->gameObject()));
    EXPECT_EQ(loads, std::vector<int>{1});
    EXPECT_EQ(all->sceneNum, 1);
    EXPECT_EQ(hub->saveDomain->currency.money, "123");
}

TEST_F(MapSelection, AnUnreadablePriceIsNeverFree) {
    // Row 1 is map 2, as the vector counts from 0. The price is spoiled before Open, which builds
    // the indexes and the cards.
    table->SceneData[1]->BuyCost = "lots";
    gh::LogCapture logs;
    Open(1, {1}, "5000");
    Card(2).Btn_Buy_Click();
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(hub->saveDomain->currency.money, "5000");
    EXPECT_FALSE(Card(2).btnBuy->interactable);
    // The price is needed by the card's display and by the click, but the complaint is logged once
    // only.
    EXPECT_EQ(logs.Count("has no price"), 1);
}

TEST_F(MapSelection, PagingStaysWithinTheCards) {
    Open(1, {1}, "0");
    Canvas_ChangeSceneUI& screen = *Canvas_ChangeSceneUI::Instance;
    EXPECT_EQ(screen.allNum, 3);
    screen.Btn_Left_Click();
    EXPECT_EQ(screen.nowSceneNum, 1);
    // Five steps from card 1 would lead to 6; the screen stops at 3, just as the step left stayed
    // at 1.
    for (int i = 0; i < 5; ++i) screen.Btn_Right_Click();
    EXPECT_EQ(screen.nowSceneNum, 3);
}

}  // namespace
}  // namespace ui_test
