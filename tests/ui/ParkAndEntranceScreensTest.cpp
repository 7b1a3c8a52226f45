// The car-park and entrance screens on the game's own canvases, on a fixture map: spaces and the
// areas they open, the inflow texts, the tutorial's flash, missing maxima; the entrance list of a
// new game, buying and listing the next entrance, flow with and without a boost, queue length and
// colours, the top level and the tutorial's upgrade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/ui/GuidCtrl.h"
#include "src/ui/rooms/Canvas_ParkLotUI.h"
#include "src/ui/rooms/Canvas_RuKouUI.h"
#include "src/ui/rooms/ItemRukouUI.h"
#include "tests/ui/FacilityFixture.h"

namespace ui_test {
namespace {

// Checks the car-park and entrance screens by pressing upgrade and buy buttons and comparing
// texts, saved levels, coins and the messages sent to the map. Each fixture first builds a small
// map with known prices and maximum levels, so the expected numbers can be worked out by hand.
// Take() hands over the messages gathered since its last call, so each check sees only what the
// latest presses sent. Several tests call a click handler directly, which shows that the handler
// itself refuses and does not rely on a disabled button.
class CarParkScreen : public FacilityFixture {
protected:
    void SetUp() override {
        MakeMap(1);
        Row("停车场").maxLV = 10;
        MaxRow("停车场", 10);
        MaxRow("停车场车流量", 20);
        // This row has to stay the last one added, because the test of the missing maximum removes
        // it with pop_back.
        MaxRow("停车场人流量", 20);
    }
    Canvas_ParkLotUI& OpenPark() {
        Open(CanvasTypeK::PARK);
        return *Canvas_ParkLotUI::InstanceK;
    }
    const ParkLotUIDomain& Park() const { return domain->parkLot; }
};

TEST_F(CarParkScreen, SpacesOpenTheNextAreasUpToLevelFive) {
    // Far more than six upgrades cost, so no press is refused for lack of coins.
    Coins("1000000000000");
    Canvas_ParkLotUI& s = OpenPark();
    EXPECT_EQ(s.txtTCWAll->text(), "6");
    // Level 1 shows an empty bar although 1 of 10 levels would be 0.1; at level 7 the bar shows
    // 7/10.
    EXPECT_FLOAT_EQ(s.slider3->value(), 0.0f);
    EXPECT_EQ(s.txtUpgradeTCC->text(), "100");
    EXPECT_EQ(s.txtLVRight->text(), "10");
    const Messages area = {{"CreateNewParkArea", "Parking2"}, {"UpdateCarParkTargets", ""}};
    const Messages open = {{"CreateNewParkOpen", "ParkOpen2"}, {"UpdateCarParkTargets", ""}};
    const Messages targets = {{"UpdateCarParkTargets", ""}};
    // Indexed by level - 2: levels 2 to 4 add an area, level 5 opens the next part, and from level
    // 6 on only the car targets are refreshed. The spaces keep growing by 6 a level, so level 7
    // has 42.
    const Messages expected[] = {area, area, area, open, targets, targets};
    for (int level = 2; level <= 7; ++level) {
        SCOPED_TRACE(level);
        Press(s.btnUpgradeTCC);
        EXPECT_EQ(Park().lvPark, level);
        EXPECT_EQ(Take(), expected[level - 2]);
        EXPECT_EQ(s.txtTCWAll->text(), std::to_string(6 * level));
    }
    EXPECT_FLOAT_EQ(s.slider3->value(), 0.7f);
}

TEST_F(CarParkScreen, InflowTextsPricesAndMessages) {
    Coins("100000");
    Canvas_ParkLotUI& s = OpenPark();
    EXPECT_EQ(s.txtEnterTime->text(), "4.6/分钟");
    EXPECT_EQ(s.txtWorkerTime->text(), "3.7/分钟");
    Press(s.btnUpgradeEnterCar);
    Press(s.btnUpgradeEnterWoker);
    EXPECT_EQ(Take(), (Messages{{"CarSpawnTime", ""}, {"PassengerSpawnTime", ""}}));
    EXPECT_EQ(s.txtEnterTime->text(), "6.2/分钟");
    EXPECT_EQ(s.txtWorkerTime->text(), "5.4/分钟");
    EXPECT_EQ(CoinsNow(), "99800");  // 100 each at level 1
    EXPECT_EQ(s.txtUpgradeEnterCar->text(), "419");  // 4.2 in single precision, truncated
    // 3.5 has an exact binary form, so this price loses nothing to truncation, unlike the 4.2
    // above.
    EXPECT_EQ(s.txtUpgradeEnteWorker->text(), "350");
    // Short of the price: grey and refused.
    Coins("300");
    // 300 coins are below both new prices, 419 and 350. The button state follows the coins only
    // after a frame.
    Step();
    EXPECT_FALSE(s.btnUpgradeEnterCar->interactable);
    EXPECT_EQ(s.btnUpgradeEnterCar->gameObject()->GetComponent<gh::Image>()->color, ui->gray);
    s.Btn_EnterCar_Click();
    EXPECT_EQ(Park().lvEnter, 2);
    // Take() was emptied after the successful upgrades, so a message found here could only come
    // from the refused click.
    EXPECT_TRUE(Take().empty());
}

TEST_F(CarParkScreen, MoreCarsThanSpacesShowTheSpaces) {
    Canvas_ParkLotUI& s = OpenPark();
    hub->usedCarNum = 4;
    Step();
    EXPECT_EQ(s.txtused->text(), "4");
    // 9 cars on the 6 spaces of level 1: the text is held at 6, so it never shows more used spaces
    // than there are.
    hub->usedCarNum = 9;
    Step();
    EXPECT_EQ(s.txtused->text(), "6");
}

TEST_F(CarParkScreen, TheBarFlashesOnlyDuringTheTutorial) {
    Coins("100000");
    Canvas_ParkLotUI& s = OpenPark();
    // The flash depends on this flag being false, which means that the tutorial is still running.
    domain->guidDomain.isOverGuid = false;
    s.Btn_TCW_Click();
    EXPECT_TRUE(s.sliderEF->gameObject()->activeSelf());
    StepSeconds(5.1f);
    EXPECT_FALSE(s.sliderEF->gameObject()->activeSelf());
    domain->guidDomain.isOverGuid = true;
    s.Btn_TCW_Click();
    // Both clicks raised the level, from 1 to 3; the flash is an extra of the tutorial and does
    // not replace the upgrade.
    EXPECT_EQ(Park().lvPark, 3);
    EXPECT_FALSE(s.sliderEF->gameObject()->activeSelf());
}

TEST_F(CarParkScreen, AMissingMaximumRowKeepsItsButtonDone) {
    table->ConfigMaxLvData.pop_back();  // no "停车场人流量"
    Coins("100000");
    Canvas_ParkLotUI& s = OpenPark();
    // With no maximum on record the upgrade counts as finished: done mark on, button off, and even
    // a direct click leaves the level at 1. The other upgrades keep working.
    EXPECT_TRUE(s.objBtnEnterWokerDone->activeSelf());
    EXPECT_FALSE(s.btnUpgradeEnterWoker->interactable);
    EXPECT_FALSE(s.objBtnTccDone->activeSelf());
    EXPECT_TRUE(s.btnUpgradeTCC->interactable);
    s.Btn_EnterWoker_Click();
    EXPECT_EQ(Park().lvEnterWoker, 1);
    // At the top the done mark shows and the button stays disabled, coins or not.
    domain->parkLot.lvPark = 10;
    // The level was changed in the record behind the screen's back, so the screen notices it only
    // in its next frame.
    Step();
    EXPECT_TRUE(s.objBtnTccDone->activeSelf());
    EXPECT_FALSE(s.btnUpgradeTCC->interactable);
}

TEST_F(CarParkScreen, TheTutorialsPressInTheFrameOfTheShowSetsUpFirst) {
    Coins("100");
    LoadTables();
    // Calls Show directly and clicks with no frame in between, so the click handler itself must
    // make sure that the screen is set up. The 100 coins are exactly the price at level 1.
    ASSERT_TRUE(ui->Show(CanvasTypeK::PARK));
    Canvas_ParkLotUI::InstanceK->Btn_TCW_Click();
    EXPECT_EQ(Park().lvPark, 2);
    EXPECT_EQ(CoinsNow(), "0");
}

// ---- entrances ----

class EntranceScreen : public FacilityFixture {
protected:
    // Entrance 1 is free and the others cost 1000 times their number, so entrance 2 costs 2000.
    // All share a first upgrade price of 200, a queue of 5 and a top level of 50.
    void SetUp() override {
        MakeMap(1);
        domain->InitRuKou();
        for (int n = 1; n <= 5; ++n) {
            JianZhuData& r = Row("入口" + std::to_string(n));
            r.maxLV = 50;
            r.value1 = n == 1 ? 0.0f : 1000.0f * static_cast<float>(n);
            r.value2 = 200;
            r.lineNum = 5;
        }
    }
    Canvas_RuKouUI& OpenEntrances() {
        Open(CanvasTypeK::RUKOU);
        return *Canvas_RuKouUI::Instance;
    }
    ItemRukouUI& RowOf(int n) { return *Canvas_RuKouUI::Instance->Row(n); }
    // Entrances are numbered from 1 but the list starts at 0; at() throws if the entrance is not
    // listed yet.
    const ItemRukouDomain& Entrance(int n) { return domain->rukouList.at(static_cast<std::size_t>(n - 1)); }
};

TEST_F(EntranceScreen, NewGameListsOneBoughtAndOneForSale) {
    Canvas_RuKouUI& s = OpenEntrances();
    EXPECT_EQ(s.txtNum->text(), "1/5");
    // The total counts bought entrances only: the row for sale adds nothing to the 6 per minute of
    // entrance 1.
    EXPECT_EQ(s.txtTime->text(), "6/min");
    ASSERT_EQ(s.rukouItemUIList.size(), 2u);
    EXPECT_EQ(RowOf(1).txtWaitNumTime->text(), "6/分钟");
    EXPECT_EQ(RowOf(1).txtWaitNum->text(), "5");
    EXPECT_FALSE(RowOf(1).btnBuy->gameObject()->activeSelf());
    EXPECT_TRUE(RowOf(2).btnBuy->gameObject()->activeSelf());
    EXPECT_EQ(RowOf(2).txtBtnBuyMoney->text(), "2K");
    // The finger stays only on entrance 1's row.
    EXPECT_NE(RowOf(1).transform()->Find("FingerPointObj"), nullptr);
    EXPECT_EQ(RowOf(2).transform()->Find("FingerPointObj"), nullptr);
}

TEST_F(EntranceScreen, BuyingAnEntranceOpensItAndListsTheNext) {
    Coins("2000");
    Canvas_RuKouUI& s = OpenEntrances();
    Press(RowOf(2).btnBuy);
    // The number at the end of the queue message names the entrance: 302 for the second, 301 for
    // the first.
    EXPECT_EQ(Take(), (Messages{{"CreateNewEntrance", "Entrance"}, {"UpdateQueueNum302", ""}}));
    EXPECT_EQ(CoinsNow(), "0");
    // The flag is true while the entrance is still for sale, so buying has to clear it.
    EXPECT_FALSE(Entrance(2).isSHowBtnBuy);
    ASSERT_EQ(domain->rukouList.size(), 3u);  // in the save
    EXPECT_EQ(Entrance(3).idK, 3);
    EXPECT_TRUE(Entrance(3).isSHowBtnBuy);
    ASSERT_NE(s.Row(3), nullptr);
    EXPECT_EQ(s.txtNum->text(), "2/5");
    // Two bought entrances at 6 per minute each; the third is listed but not bought.
    EXPECT_EQ(s.txtTime->text(), "12/min");
    // A second press on a bought entrance charges nothing.
    Coins("100000");
    RowOf(2).Btn_Buy_Click();
    EXPECT_EQ(CoinsNow(), "100000");
    EXPECT_EQ(domain->rukouList.size(), 3u);
}

TEST_F(EntranceScreen, NoSixthEntrance) {
    Coins("100000000");
    OpenEntrances();
    // The order matters: row n exists only after entrance n - 1 was bought, since each purchase
    // lists the next one.
    for (int n = 2; n <= 5; ++n) Press(RowOf(n).btnBuy);
    // Buying entrance 5 must not list another one, so the list ends at five and the flow at 5 × 6
    // = 30.
    EXPECT_EQ(domain->rukouList.size(), 5u);
    EXPECT_EQ(Canvas_RuKouUI::Instance->txtNum->text(), "5/5");
    EXPECT_EQ(Canvas_RuKouUI::Instance->txtTime->text(), "30/min");
}

TEST_F(EntranceScreen, LevelsRaiseTheFlowAndTheQueue) {
    Coins("100000000");
    OpenEntrances();
    Press(RowOf(1).btnUpgrade);
    EXPECT_EQ(Take(), (Messages{{"UpdateProgressTime301", ""}, {"UpdateQueueNum301", ""}}));
    EXPECT_EQ(Entrance(1).lv, 2);
    EXPECT_EQ(RowOf(1).txtBtnUpgradeMoney->text(), "313");  // 200 × 1.565
    struct Case {
        int lv;
        float boost;
        int perMinute;
        int queue;
    };
    // The last two cases share level 11 and differ only in the boost: 12 × 1.5 gives 18 per
    // minute, while the queue stays at 8.
    for (const Case& c : {Case{4, 0.0f, 7, 5}, Case{5, 0.0f, 8, 6}, Case{11, 0.0f, 12, 8}, Case{11, 0.5f, 18, 8}}) {
        SCOPED_TRACE(c.lv);
        // Removes the boost of an earlier case, which would otherwise raise the flow of the next
        // one.
        domain->recruitDict.clear();
        if (c.boost > 0.0f) {
            RecruitDomain enter;
            enter.itemType = RecruitItemTypeEnum::Enter;
            enter.effectVal = c.boost;
            enter.timeCD = 60;
            domain->recruitDict[RecruitItemTypeEnum::Enter] = enter;
        }
        domain->rukouList[0].lv = c.lv;
        // Refreshing the row also writes the new flow and queue length into the saved entrance,
        // which is where the checks below read them.
        RowOf(1).UpdateUI(Entrance(1));
        EXPECT_EQ(Entrance(1).time, c.perMinute);
        EXPECT_EQ(Entrance(1).lineNum, c.queue);
    }
}

TEST_F(EntranceScreen, QueueColoursFollowTheFill) {
    ConfigManager::Instance();
    // With 100 places the number waiting equals the fill in percent, which makes the colour limits
    // easy to hit exactly.
    table->JianZhuData[0]->lineNum = 100;
    OpenEntrances();
    ItemRukouUI& row = RowOf(1);
    struct Case {
        int waiting;
        gh::Color colour;
    };
    // Green below 40 percent, yellow from 40 up to 79, red from 80. Both limits belong to the
    // higher colour.
    for (const Case& c : {Case{39, row.green}, Case{40, row.yellow}, Case{79, row.yellow}, Case{80, row.red}}) {
        hub->UsedEntrance1 = c.waiting;
        Step();
        EXPECT_FLOAT_EQ(row.slider1->value(), static_cast<float>(c.waiting) / 100.0f);
        EXPECT_EQ(row.sliderImg->color, c.colour) << c.waiting;
    }
    // No places in the queue: an empty bar.
    table->JianZhuData[0]->lineNum = 0;
    // 80 are still waiting from the last case, so the fill must not be worked out as 80 / 0.
    Step();
    EXPECT_FLOAT_EQ(row.slider1->value(), 0.0f);
}

TEST_F(EntranceScreen, TheTopLevelStaysDisabledWithCoins) {
    // 50 is the maxLV given to the entrance rows, so no further level may be bought however many
    // coins there are.
    domain->rukouList[0].lv = 50;
    Coins("100000000000000");
    OpenEntrances();
    ItemRukouUI& row = RowOf(1);
    EXPECT_TRUE(row.objBtnDoneUp->activeSelf());
    EXPECT_FALSE(row.btnUpgrade->interactable);
    row.Btn_Upgrade_Click();
    EXPECT_EQ(Entrance(1).lv, 50);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EntranceScreen, TheTutorialsUpgradeTakesTheFirstRow) {
    Coins("200");
    LoadTables();
    // Has to be set before the show, because the screen records its first row for the tutorial
    // only while guiding is on.
    GuidCtrl::Instance().isGuiding = true;
    ASSERT_TRUE(ui->Show(CanvasTypeK::RUKOU));
    Canvas_RuKouUI::Instance->UpgradeForGuid();  // in the frame of the show
    EXPECT_EQ(Entrance(1).lv, 2);
    EXPECT_EQ(CoinsNow(), "0");
    EXPECT_EQ(Canvas_RuKouUI::Instance->firstItem.Get(), &RowOf(1));
}

TEST_F(EntranceScreen, OutsideTheTutorialItsUpgradeStillTakesEntranceOne) {
    Coins("200");
    OpenEntrances();
    EXPECT_EQ(Canvas_RuKouUI::Instance->firstItem.Get(), nullptr);
    // firstItem is empty here, so the upgrade has to find entrance 1 without it.
    Canvas_RuKouUI::Instance->UpgradeForGuid();
    EXPECT_EQ(Entrance(1).lv, 2);
}

}  // namespace
}  // namespace ui_test
