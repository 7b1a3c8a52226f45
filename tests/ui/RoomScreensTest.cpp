// The lounge screens of both maps and the gym screen on the game's own canvases, on a fixture map
// with the map's registry: unit messages by room, greyed buttons without a unit, prices, the
// queue, the level bar and service time, the arrows over the room records and the units the
// world can still show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/ui/rooms/RoomScreens.h"
#include "tests/ui/FacilityFixture.h"

namespace ui_test {
namespace {

// Drives the lounge and gym screens through a purchase and compares button states, texts, coins,
// records and sent messages. Start builds the map, its rows and its registry; OpenRoom then shows
// a screen, picks a room and runs a frame. Press goes through the button, while a direct call to a
// click handler checks that the handler itself refuses. Take hands over the messages so far and
// empties the list, so tests call it first to drop what they do not want to compare.
class RoomScreens : public FacilityFixture {
protected:
    // Rows of every room of `map`: ten levels from 100 coins, 10 s of service, units from `unit`.
    void RoomRows(int map, float unit, int yinShuiJi) {
        // The first map has three lounges and the second has four; a room number beyond these has
        // no row.
        for (int n = 1; n <= (map == 1 ? 3 : 4); ++n) {
            JianZhuData& r = Row("休息室" + std::to_string(n));
            r.maxLV = 10;
            r.value1 = 100;
            r.value2 = 10;
            r.value4 = unit;
            // Base price of the queue: the first place costs 50 and the next one 500.
            r.value7 = 50;
            r.value8 = 3;
            r.lineNum = 5;
            r.yinShuiJi = yinShuiJi;
        }
        // Gym rows exist on the first map alone and get no queue values.
        if (map == 1)
            for (int n = 1; n <= 2; ++n) {
                JianZhuData& r = Row("健身房" + std::to_string(n));
                r.maxLV = 10;
                r.value1 = 100;
                // Differs from the lounges' 10, so a gym that read a lounge's row would show the
                // wrong time.
                r.value2 = 12;
                r.value4 = unit;
                r.yinShuiJi = yinShuiJi;
            }
    }
    // A fixture map with `units` unit objects under every room.
    void Start(int map, int units = 6, float unit = 10.0f, int yinShuiJi = 4) {
        // With the default of six objects one shows at the start and five can still be bought, so
        // the row's limit of 4 is reached first. A test that wants the world to be the limit
        // passes fewer objects.
        MakeMap(map);
        RoomRows(map, unit, yinShuiJi);
        MakeRegistry(map, units);
        // Drops whatever the setup sent, so the first comparison in a test starts from an empty
        // list.
        Take();
    }
    // The instance is dereferenced unchecked, so the screen must have been opened before. Any type
    // other than the two named ones gives the second map's lounge screen.
    RoomScreenCore& Screen(CanvasTypeK type) {
        switch (type) {
            case CanvasTypeK::REST: return *Canvas_restUI::InstanceK;
            case CanvasTypeK::Canvas_gym: return *Canvas_GymUI::InstanceK;
            default: return *Canvas_RestUIMap2::InstanceK;
        }
    }
    RoomScreenCore& OpenRoom(CanvasTypeK type, int room) {
        Open(type);
        RoomScreenCore& s = Screen(type);
        s.ShowRoom(room);
        // Button states and some texts are brought up to date in the frame, so reading them right
        // after ShowRoom would be too early.
        Step();
        return s;
    }
    // Uses at, so asking for a room without a record fails instead of quietly making one.
    RestUIDomain& Lounge(int n) { return domain->restRoomDict.at(n); }

    struct UnitCase {
        CanvasTypeK screen;
        int room;
        // Compared as a whole list, so an extra, missing or reordered message fails the case.
        Messages sent;
        const char* kind;  // the registry kind that shows one more unit
    };
    void BuyOneUnitInEach(int map, const std::vector<UnitCase>& cases) {
        Start(map);
        Coins("1000000");
        CanvasTypeK open = kNoCanvas;
        for (const UnitCase& c : cases) {
            SCOPED_TRACE(c.kind);
            // Cases for the same screen share one opening. The old screen is closed before the
            // next one opens, so cases should be grouped by screen.
            if (open != c.screen) {
                if (open != kNoCanvas) Close(open);
                Open(c.screen);
                open = c.screen;
            }
            RoomScreenCore& s = Screen(c.screen);
            s.ShowRoom(c.room);
            Step();
            // The world already shows some units at the start, so the check is on the increase by
            // one and not on a fixed count.
            const int before = Shown(map, c.kind);
            Press(s.btnBuy);
            EXPECT_EQ(Take(), c.sent);
            EXPECT_EQ(Shown(map, c.kind), before + 1);
            // Lounges and gyms are both numbered from 1, so each kind keeps its own records and
            // the screen decides which to read.
            const auto& records = c.screen == CanvasTypeK::Canvas_gym ? domain->gymRoomDict : domain->restRoomDict;
            EXPECT_EQ(records.at(c.room).shouHJNum, 1);
            // The 4 is the yinShuiJi that Start gives by default.
            EXPECT_EQ(s.txtSellNum->text(), "1/4");
        }
    }
};

// Each purchase sends an unlock message and a creation message. The names follow no single
// pattern, for example "secondPlus1" for the second gym beside "firstFPlus1" for the first, so
// they are spelled out and not built from the room number.
TEST_F(RoomScreens, FirstMapUnitsSendTheirRoomsMessagesAndShowInTheWorld) {
    BuyOneUnitInEach(
        1, {
               {CanvasTypeK::REST, 1, {{"UnlockFirstLoungePlus", "firstLoungePlus1"}, {"CreateNewLoungeFirst", "LFBox1"}},
                "LoungeFirstStateDic"},
               {CanvasTypeK::REST, 2, {{"UnlockSecondLoungePlus", "secondLoungePlus1"}, {"CreateNewLoungeSecond", "LSBox1"}},
                "LoungeSecondStateDic"},
               {CanvasTypeK::REST, 3, {{"UnlockThirdLoungePlus", "thirdLoungePlus1"}, {"CreateNewLoungeThird", "LTBox1"}},
                "LoungeThirdStateDic"},
               {CanvasTypeK::Canvas_gym, 1,
                {{"UnlockFirstFPlus", "firstFPlus1"}, {"CreateNewFFApparatus", "FFRoomApparatus1"}}, "FFRoomStateDic"},
               {CanvasTypeK::Canvas_gym, 2,
                {{"UnlockSecondFPlus", "secondPlus1"}, {"CreateNewSFApparatus", "SFRoomApparatus1"}}, "SFRoomStateDic"},
           });
}

// The queue message comes third and carries no text; its number is 100 plus the room, so room 3
// sends UpdateQueueNum103. The fourth lounge's unlock text has no digit at its end, unlike the
// other three.
TEST_F(RoomScreens, SecondMapUnitsAlsoLengthenTheQueue) {
    BuyOneUnitInEach(2, {
                            {CanvasTypeK::Canvas_restMap2, 1,
                             {{"UnlockFirstLoungePlus", "firstLoungePlus1"},
                              {"CreateNewLoungeFirst", "LFBox1"},
                              {"UpdateQueueNum101", ""}},
                             "IndiaLoungeFirstStateDic"},
                            {CanvasTypeK::Canvas_restMap2, 2,
                             {{"UnlockSecondLoungePlus", "secondLoungePlus1"},
                              {"CreateNewLoungeSecond", "LSBox1"},
                              {"UpdateQueueNum102", ""}},
                             "IndiaLoungeSecondStateDic"},
                            {CanvasTypeK::Canvas_restMap2, 3,
                             {{"UnlockThirdLoungePlus", "thirdLoungePlus1"},
                              {"CreateNewLoungeThird", "LTBox1"},
                              {"UpdateQueueNum103", ""}},
                             "IndiaLoungeThirdStateDic"},
                            {CanvasTypeK::Canvas_restMap2, 4,
                             {{"UnlockFourthLoungePlus", "fourthLoungePlus"},
                              {"CreateNewLoungeFourth", "ILFBox1"},
                              {"UpdateQueueNum104", ""}},
                             "IndiaLoungeFourthStateDic"},
                        });
}

TEST_F(RoomScreens, WithoutAUnitTheLevelAndQueueStayGreyWhateverTheCoins) {
    Start(2);
    // So many coins that the price cannot be the reason for a grey button.
    Coins("100000000");
    RoomScreenCore& s = OpenRoom(CanvasTypeK::Canvas_restMap2, 1);
    EXPECT_TRUE(s.btnBuy->interactable);
    EXPECT_FALSE(s.btnRest->interactable);
    EXPECT_FALSE(s.btnLine->interactable);
    EXPECT_EQ(s.btnRest->gameObject()->GetComponent<gh::Image>()->color, ui->gray);
    Press(s.btnBuy);
    // The purchase makes the other two buttons available, and a frame is needed before their state
    // and colour show it.
    Step();
    EXPECT_TRUE(s.btnRest->interactable);
    EXPECT_TRUE(s.btnLine->interactable);
    EXPECT_EQ(s.btnRest->gameObject()->GetComponent<gh::Image>()->color, ui->red);
}

TEST_F(RoomScreens, SecondMapUnitPricesGrowAThousandfold) {
    Start(2, 6, 1000.0f);
    // Exactly two units' worth: 1,000 for the first and 1,000 × 1,000 for the second. That leaves
    // 1,000,000 after one press and 0 after two.
    Coins("1001000");
    RoomScreenCore& s = OpenRoom(CanvasTypeK::Canvas_restMap2, 1);
    EXPECT_EQ(s.txtBtnBuy->text(), "1K");
    Press(s.btnBuy);
    EXPECT_EQ(CoinsNow(), "1000000");
    EXPECT_EQ(s.txtBtnBuy->text(), "1M");
    Press(s.btnBuy);
    EXPECT_EQ(CoinsNow(), "0");
    EXPECT_EQ(Lounge(1).shouHJNum, 2);
    // Not affordable: refused, nothing sent.
    Take();
    // Calls the handler directly, past the button, so the refusal must come from the handler's own
    // price check.
    s.Btn_Buy_Click();
    EXPECT_EQ(Lounge(1).shouHJNum, 2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(RoomScreens, SavedQueueIsRaisedToTheRowAndFillsUp) {
    Start(2);
    RestUIDomain saved;
    saved.idk = 1;
    saved.shouHJNum = 1;
    saved.lineNum = 5;
    // The save holds a queue of 5, below the 8 that the row is given later; opening the room has
    // to lift the saved value to 8.
    domain->restRoomDict[1] = saved;
    // Loaded by hand before the next line, because the row has to be there to be changed and the
    // change must be in place when the screen opens.
    LoadTables();
    ConfigManager::Instance().GetJianZhuConfig("休息室1")->lineNum = 8;  // value8 3: full at 10
    Coins("100000");
    // Three waiting guests supply the left part of "3/8".
    hub->RestRoom1AICount = 3;
    RoomScreenCore& s = OpenRoom(CanvasTypeK::Canvas_restMap2, 1);
    EXPECT_EQ(Lounge(1).lineNum, 8);
    // The range includes its start: 8 + 3 - 1 = 10, so two places can be bought.
    EXPECT_EQ(s.maxLineCount, 10);
    EXPECT_EQ(s.txtLineNum->text(), "3/8");
    EXPECT_EQ(s.txtBtnLine->text(), "50");  // value7 × 10^0
    Take();
    Press(s.btnLine);
    EXPECT_EQ(Take(), (Messages{{"UpdateQueueNum101", ""}}));
    EXPECT_EQ(s.txtBtnLine->text(), "500");
    Press(s.btnLine);
    EXPECT_EQ(Lounge(1).lineNum, 10);
    // The two places cost 50 + 500 = 550, which leaves 99,450 of 100,000.
    EXPECT_EQ(CoinsNow(), "99450");
    Step();
    EXPECT_TRUE(s.objBtnDoneLine->activeSelf());
    EXPECT_FALSE(s.btnLine->interactable);
    // At the full queue the handler must neither add a place nor take coins, even when it is
    // called past the disabled button.
    s.Btn_Line_Click();
    EXPECT_EQ(Lounge(1).lineNum, 10);
    EXPECT_EQ(CoinsNow(), "99450");
}

TEST_F(RoomScreens, LevelBarServiceTimeAndTheTop) {
    Start(1);
    Coins("100000000");
    RoomScreenCore& s = OpenRoom(CanvasTypeK::REST, 1);
    EXPECT_FLOAT_EQ(s.slider->value(), 0.0f);
    EXPECT_EQ(s.txtTime->text(), "10.0秒");
    EXPECT_EQ(s.txtLineNum->text(), "0");  // the first map shows the occupancy alone
    Press(s.btnBuy);
    Take();
    EXPECT_FALSE(s.sliderEF->gameObject()->activeSelf());
    Press(s.btnRest);
    EXPECT_EQ(Take(), (Messages{{"UpdateProgressTime101", ""}}));
    EXPECT_EQ(Lounge(1).lv, 2);
    // Level 2 of 10 fills the bar to 0.2, whereas the bar stood at 0 before the first unit was
    // bought.
    EXPECT_FLOAT_EQ(s.slider->value(), 0.2f);
    EXPECT_EQ(s.txtTime->text(), "9.0秒");  // 10 × 0.95²
    EXPECT_TRUE(s.sliderEF->gameObject()->activeSelf());
    // The effect started by the level-up has to have switched itself off within this time.
    StepSeconds(5.1f);
    EXPECT_FALSE(s.sliderEF->gameObject()->activeSelf());

    hub->UsedRestRoom1 = 2;
    Step();
    EXPECT_EQ(s.txtLineNum->text(), "2");

    Lounge(1).lv = 10;
    // The level was written straight into the record, behind the screen's back, so the screen is
    // told to redraw.
    s.UpdateUI();
    Step();
    EXPECT_TRUE(s.objBtnDoneUp->activeSelf());
    EXPECT_FALSE(s.btnRest->interactable);
    const std::string coins = CoinsNow();
    // At the top level a direct call must leave both level and coins alone, however much money
    // there is.
    s.Btn_Rest_Click();
    EXPECT_EQ(Lounge(1).lv, 10);
    EXPECT_EQ(CoinsNow(), coins);
}

TEST_F(RoomScreens, GymLevelsSendTheGymsKey) {
    Start(1);
    Coins("100000000");
    RoomScreenCore& s = OpenRoom(CanvasTypeK::Canvas_gym, 2);
    Press(s.btnBuy);
    Take();
    Press(s.btnRest);
    // The gym's number is 200 plus the room, so gym 2 sends 202 where the first lounge sends 101.
    EXPECT_EQ(Take(), (Messages{{"UpdateProgressTime202", ""}}));
    EXPECT_EQ(domain->gymRoomDict.at(2).lv, 2);
    EXPECT_EQ(s.txtTime->text(), "10.8秒");  // 12 × 0.95²
}

TEST_F(RoomScreens, ArrowsGoToTheRoomsThatHaveRecords) {
    Start(1);
    RoomScreenCore& s = OpenRoom(CanvasTypeK::REST, 1);
    // One record: no arrows.
    EXPECT_FALSE(s.btnLeftArrow->gameObject()->activeSelf());
    EXPECT_FALSE(s.btnRightArrow->gameObject()->activeSelf());
    // Records {1, 3}: from 1 the right arrow goes to 3 and back.
    s.ShowRoom(3);
    // ShowRoom makes a record for a room that has none, so these two calls leave records 1 and 3
    // with room 1 on show.
    s.ShowRoom(1);
    EXPECT_FALSE(s.btnLeftArrow->gameObject()->activeSelf());
    EXPECT_TRUE(s.btnRightArrow->gameObject()->activeSelf());
    // Room 2 has no record yet and is stepped over.
    Press(s.btnRightArrow);
    EXPECT_EQ(s.nowShowNum, 3);
    EXPECT_TRUE(s.btnLeftArrow->gameObject()->activeSelf());
    EXPECT_FALSE(s.btnRightArrow->gameObject()->activeSelf());
    Press(s.btnLeftArrow);
    EXPECT_EQ(s.nowShowNum, 1);
    EXPECT_EQ(domain->restRoomDict.size(), 2u);  // arrows make no record
    // A middle room shows both.
    s.ShowRoom(2);
    EXPECT_TRUE(s.btnLeftArrow->gameObject()->activeSelf());
    EXPECT_TRUE(s.btnRightArrow->gameObject()->activeSelf());
}

TEST_F(RoomScreens, UnitsStopWhereTheWorldHasNoMoreOfThem) {
    // Three objects under each lounge: the first shows at start, two can be bought; the row allows 4.
    Start(2, 3);
    // Enough for far more than two units, so neither price nor the row's limit of 4 can be what
    // stops the sale.
    Coins("1000000000000");
    RoomScreenCore& s = OpenRoom(CanvasTypeK::Canvas_restMap2, 2);
    Press(s.btnBuy);
    Press(s.btnBuy);
    EXPECT_EQ(Lounge(2).shouHJNum, 2);
    Take();
    Step();
    EXPECT_TRUE(s.objBtnDoneBuy->activeSelf());
    EXPECT_FALSE(s.btnBuy->interactable);
    const std::string coins = CoinsNow();
    // Opened after the two purchases, so it holds just the lines of the refused one and of the
    // frames that follow.
    gh::LogCapture log;
    s.Btn_Buy_Click();
    Step(gh::test::TestEngine::kFrame, 5);
    EXPECT_EQ(Lounge(2).shouHJNum, 2);
    EXPECT_EQ(CoinsNow(), coins);
    EXPECT_TRUE(Take().empty());
    int lines = 0;
    for (const auto& [level, line] : log.Lines()) lines += line.find("no hidden unit left") != std::string::npos;
    // A line per frame would give five or more; one line or none is accepted.
    EXPECT_LE(lines, 1);
}

TEST_F(RoomScreens, ARoomWithoutItsRowShowsAndSellsNothing) {
    Start(1);
    Coins("100000000");
    RoomScreenCore& s = OpenRoom(CanvasTypeK::REST, 1);
    gh::LogCapture log;
    // The first map's rows end at room 3, so the lookup for room 7 finds nothing.
    s.ShowRoom(7);
    // Several frames run so that an error repeated per frame would be counted more than once.
    Step(gh::test::TestEngine::kFrame, 3);
    EXPECT_EQ(s.dataC, nullptr);
    EXPECT_FALSE(s.btnBuy->interactable);
    // Both handlers have to cope with a null dataC and leave without a message or a charge.
    s.Btn_Buy_Click();
    s.Btn_Rest_Click();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(CoinsNow(), "100000000");
    int lines = 0;
    for (const auto& [level, line] : log.Lines()) lines += line.find("no building row 休息室7") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(RoomScreens, APressInTheFrameOfTheShowSetsUpFirst) {
    Start(1);
    Coins("100");
    LoadTables();
    // Show is called directly and no frame is stepped, so the press below arrives before the
    // screen's first update. The handler has to prepare room 1 itself; the unit then costs 10 of
    // the 100 coins.
    ASSERT_TRUE(ui->Show(CanvasTypeK::REST));
    Canvas_restUI::InstanceK->Btn_Buy_Click();
    EXPECT_EQ(Lounge(1).shouHJNum, 1);
    EXPECT_EQ(CoinsNow(), "90");
}

}  // namespace
}  // namespace ui_test
