// Rebuilding a map from its record: the creation messages in their order and exact texts, the
// entrance repair, and the boost and double-income countdowns moved on by the time away.
#include "engine/core/Log.h"
#include "tests/state/LifeFixture.h"

namespace {

using lifetest::LifeTest;
using lifetest::Messages;

// Each case writes straight into `record`, rebuilds and compares the whole list of messages, so a
// missing, extra or misplaced message fails it. The boost and double-income cases also read back
// what the rebuild wrote into the record.
class RebuildTest : public LifeTest {
protected:
    // `record` is a raw pointer into entry 1 of this object's dictionary. The hub is built on the
    // same object, so the entry must stay in place for as long as a case uses `record`.
    std::shared_ptr<SaveSceneDomain> scenes = std::make_shared<SaveSceneDomain>();
    GameDataDomain* record = nullptr;
    GlobalData* hub = nullptr;

    RebuildTest() {
        GameDataDomain map;
        map.upgradeDict.clear();  // each case sets the stations it needs
        map.rukouList.clear();
        // The dictionary takes a copy, so later changes must go through `record`; changing the
        // local `map` would not reach the hub.
        scenes->sceneDomainDict.emplace(1, map);
        record = &scenes->sceneDomainDict.at(1);
        hub = MakeHub(scenes);
    }

    // The bus is emptied first, so the result holds the messages of this run only. A case can
    // therefore change the record and rebuild several times with the same hub.
    Messages Rebuild() {
        bus->messages.clear();
        hub->InitScene();
        return bus->messages;
    }

    // The number is both the key and the station's own number. Adding the same number again
    // replaces the station, which lets one case replay several line counts.
    void AddStation(int n, int lines) {
        ItemUpgradeUIDomain s = ItemUpgradeUIDomain::NewStation("底盘", n);
        s.liuShuiNum = lines;
        record->upgradeDict.insert_or_assign(n, s);
    }
    // The lounges and the gym rooms have the same dictionary type, so the caller passes the one to
    // fill. Each unit is expected to replay as two messages, an unlock followed by a creation.
    void AddRoom(std::map<std::int32_t, RestUIDomain>& rooms, int idk, int units) {
        RestUIDomain r;
        r.idk = idk;
        r.shouHJNum = units;
        rooms.insert_or_assign(idk, r);
    }
    // The picture name is made from the number of the type, so an icon call can be traced back to
    // its boost: Move has the number 1 and gives "pic1". Only boosts with the Time effect are
    // counted down.
    void AddBoost(RecruitItemTypeEnum type, int seconds, RecruitEffectTypeEnum effect = RecruitEffectTypeEnum::Time) {
        RecruitDomain b;
        b.itemType = type;
        b.effectType = effect;
        b.timeCD = seconds;
        b.pic = "pic" + std::to_string(static_cast<int>(type));
        record->recruitDict.insert_or_assign(type, b);
    }
};

// A station with n lines replays n - 1 "CreateNew" messages, as its first line needs none. Every
// station after the first is opened by "switchLevel" with its number, before its own lines.
TEST_F(RebuildTest, StationsReplayTheirStagesAndLines) {
    AddStation(1, 2);
    AddStation(2, 1);
    EXPECT_EQ(Rebuild(), (Messages{{"CreateNew", "Machine1"}, {"switchLevel", "2"}}));

    AddStation(1, 3);
    AddStation(2, 2);
    AddStation(3, 4);
    EXPECT_EQ(Rebuild(), (Messages{{"CreateNew", "Machine1"},
                                   {"CreateNew", "Machine1"},
                                   {"switchLevel", "2"},
                                   {"CreateNew", "Machine2"},
                                   {"switchLevel", "3"},
                                   {"CreateNew", "Machine3"},
                                   {"CreateNew", "Machine3"},
                                   {"CreateNew", "Machine3"}}));
}

// Entrance lists: bought flags in stored order; what is kept and how many messages follow.
TEST_F(RebuildTest, EntranceListsKeepTheirLastFiveEntries) {
    // `messages` counts the bought entries after the first kept one. With six entries, 2 to 6 are
    // kept; 3, 4 and 5 are bought and follow the first, so three messages are sent.
    struct Case {
        std::vector<bool> bought;
        std::vector<int> keptIds;
        int messages;
        bool repaired;
    };
    const Case cases[] = {
        {{true, true, true, false, false}, {1, 2, 3, 4, 5}, 2, false},
        // An older list with one extra entry in front: no bought entrance that fits is lost.
        {{true, true, true, true, true, false}, {2, 3, 4, 5, 6}, 3, true},
        {{true, true, true, true, true, true, false}, {3, 4, 5, 6, 7}, 3, true},
    };
    for (const Case& c : cases) {
        record->rukouList.clear();
        for (std::size_t i = 0; i < c.bought.size(); ++i) {
            ItemRukouDomain e;
            // Numbering from 1 in stored order shows which end was cut: the ids 3 to 7 mean that
            // the two entries in front were dropped.
            e.idK = static_cast<int>(i) + 1;
            // The stored flag says that the buy button is shown, which is the opposite of bought.
            e.isSHowBtnBuy = !c.bought[i];
            record->rukouList.push_back(e);
        }
        // A new capture for each case keeps the repair line of an earlier case from counting here.
        // It has to exist before the rebuild, which writes that line.
        gh::LogCapture log;
        const Messages sent = Rebuild();
        std::vector<int> kept;
        for (const ItemRukouDomain& e : record->rukouList) kept.push_back(e.idK);
        EXPECT_EQ(kept, c.keptIds) << c.bought.size() << " entries";
        // The parentheses matter: they select the constructor that makes `messages` equal copies
        // of the one entrance message.
        EXPECT_EQ(sent, Messages(c.messages, {"CreateNewEntrance", "Entrance"})) << c.bought.size() << " entries";
        EXPECT_EQ(log.Contains("the last 5 are kept"), c.repaired) << c.bought.size() << " entries";
    }
}

// Level 1 is the starting state and sends nothing. Level 3 opens two areas, but level 7 does not
// open six: it opens three, and then one "CreateNewParkOpen" message stands for the spaces.
TEST_F(RebuildTest, CarParkLevelsOpenAreasAndThenTheSpaces) {
    const std::pair<int, Messages> cases[] = {
        {1, {}},
        {3, {{"CreateNewParkArea", "Parking2"}, {"CreateNewParkArea", "Parking2"}}},
        {7,
         {{"CreateNewParkArea", "Parking2"},
          {"CreateNewParkArea", "Parking2"},
          {"CreateNewParkArea", "Parking2"},
          {"CreateNewParkOpen", "ParkOpen2"}}},
    };
    for (const auto& [level, expected] : cases) {
        record->parkLot.lvPark = level;
        EXPECT_EQ(Rebuild(), expected) << "level " << level;
    }
}

TEST_F(RebuildTest, WardrobeLevelsAndRooms) {
    // Indexing creates the entry for room 1. As with the car park, only the levels above the first
    // are replayed, so level 3 gives two messages and level 1 gives none.
    record->gysRoomDict[1].lv = 3;
    EXPECT_EQ(Rebuild(), (Messages{{"CreateNewWardrobe", "Wardrobe1"}, {"CreateNewWardrobe", "Wardrobe1"}}));
    record->gysRoomDict[1].lv = 1;
    EXPECT_EQ(Rebuild(), Messages{});

    // The wardrobe entry is removed so that the next list can come from the lounge alone.
    record->gysRoomDict.clear();
    AddRoom(record->restRoomDict, 2, 3);
    // The unlock text stays the same for each unit, while the box number counts from 1 up to the
    // three units.
    EXPECT_EQ(Rebuild(), (Messages{{"UnlockSecondLoungePlus", "secondLoungePlus1"},
                                   {"CreateNewLoungeSecond", "LSBox1"},
                                   {"UnlockSecondLoungePlus", "secondLoungePlus1"},
                                   {"CreateNewLoungeSecond", "LSBox2"},
                                   {"UnlockSecondLoungePlus", "secondLoungePlus1"},
                                   {"CreateNewLoungeSecond", "LSBox3"}}));

    record->restRoomDict.clear();
    AddRoom(record->restRoomDict, 4, 1);
    AddRoom(record->restRoomDict, 5, 2);  // no such lounge: nothing
    AddRoom(record->gymRoomDict, 1, 1);
    AddRoom(record->gymRoomDict, 2, 2);
    // The texts do not follow one pattern: the fourth lounge's unlock has no number at its end,
    // and the second gym room uses "secondPlus1" where the first uses "firstFPlus1". They are
    // compared letter by letter, so they must not be made uniform.
    EXPECT_EQ(Rebuild(), (Messages{{"UnlockFourthLoungePlus", "fourthLoungePlus"},
                                   {"CreateNewLoungeFourth", "ILFBox1"},
                                   {"UnlockFirstFPlus", "firstFPlus1"},
                                   {"CreateNewFFApparatus", "FFRoomApparatus1"},
                                   {"UnlockSecondFPlus", "secondPlus1"},
                                   {"CreateNewSFApparatus", "SFRoomApparatus1"},
                                   {"UnlockSecondFPlus", "secondPlus1"},
                                   {"CreateNewSFApparatus", "SFRoomApparatus2"}}));
}

// The order is stations, entrances, wardrobe, lounges, car park and gym rooms. Each part gets just
// enough to send its shortest replay, so a swap of any two parts shows.
TEST_F(RebuildTest, TheWholeReplayRunsInItsOrder) {
    AddStation(1, 1);
    AddStation(2, 1);
    // Two default entries are made and the second is marked as bought, which gives exactly one
    // entrance message.
    record->rukouList.assign(2, ItemRukouDomain{});
    record->rukouList[1].isSHowBtnBuy = false;
    record->gysRoomDict[1].lv = 2;
    AddRoom(record->restRoomDict, 1, 1);
    record->parkLot.lvPark = 2;
    AddRoom(record->gymRoomDict, 1, 1);
    EXPECT_EQ(Rebuild(), (Messages{{"switchLevel", "2"},
                                   {"CreateNewEntrance", "Entrance"},
                                   {"CreateNewWardrobe", "Wardrobe1"},
                                   {"UnlockFirstLoungePlus", "firstLoungePlus1"},
                                   {"CreateNewLoungeFirst", "LFBox1"},
                                   {"CreateNewParkArea", "Parking2"},
                                   {"UnlockFirstFPlus", "firstFPlus1"},
                                   {"CreateNewFFApparatus", "FFRoomApparatus1"}}));
}

// With 100 seconds away, the 60-second boost ends, the 500-second boost goes on with 400, and the
// double income falls from 250 to 150.
TEST_F(RebuildTest, TimeAwayEndsBoostsAndSpendsDoubleIncome) {
    AddBoost(RecruitItemTypeEnum::InstanceJiaGong, 60);
    AddBoost(RecruitItemTypeEnum::Move, 500);
    AddBoost(RecruitItemTypeEnum::Sale, 50, RecruitEffectTypeEnum::Number);
    record->allHaveTimeAD = 250;
    hub->OfflineIntervalCD = 100;
    // The boost that ended announces itself with one message; the two that remain send nothing.
    EXPECT_EQ(Rebuild(), (Messages{{"DoseProgressImmediately11", ""}}));
    EXPECT_FALSE(record->recruitDict.contains(RecruitItemTypeEnum::InstanceJiaGong));
    EXPECT_EQ(record->recruitDict.at(RecruitItemTypeEnum::Move).timeCD, 400);
    EXPECT_EQ(record->recruitDict.at(RecruitItemTypeEnum::Sale).timeCD, 50);  // kept as it is
    // Only the timed boost that is still running gets its icon back, with the remaining 400
    // seconds and not the stored 500.
    ASSERT_EQ(screens->icons.size(), 1u);
    EXPECT_EQ(screens->icons[0], std::make_pair(RecruitItemTypeEnum::Move, 400));
    EXPECT_EQ(screens->Count("ShowBoostIcon pic1"), 1);
    EXPECT_EQ(hub->needDeleteList, std::vector<RecruitItemTypeEnum>{RecruitItemTypeEnum::InstanceJiaGong});
    EXPECT_EQ(record->allHaveTimeAD, 150);
    EXPECT_TRUE(hub->canADdouble);
}

// A boost with 30 seconds left and 30 seconds away reaches exactly 0 and counts as ended. The five
// messages are sent although this record's entrance list is empty.
TEST_F(RebuildTest, AnEndedEntranceBoostTellsEveryEntrance) {
    AddBoost(RecruitItemTypeEnum::InstanceEnter, 30);
    hub->OfflineIntervalCD = 30;
    EXPECT_EQ(Rebuild(), (Messages{{"DoseProgressImmediately301", ""},
                                   {"DoseProgressImmediately302", ""},
                                   {"DoseProgressImmediately303", ""},
                                   {"DoseProgressImmediately304", ""},
                                   {"DoseProgressImmediately305", ""}}));
    EXPECT_TRUE(record->recruitDict.empty());
}

// With no time away, a clock set back (negative time away) or a time away beyond the 32-bit
// range, nothing is gained and nothing overflows.
TEST_F(RebuildTest, TimeAwayEdges) {
    struct Case {
        std::int64_t away;
        std::int32_t boostLeft;      // -1: removed
        std::int32_t doubleLeft;
        bool doubleOn;
    };
    // The negative time would lengthen the boost to 100500 seconds if it were simply subtracted.
    // The low 32 bits of 2^40 are all zero, so cutting it to 32 bits before the subtraction would
    // look like no time away and leave 500.
    const Case cases[] = {
        {0, 500, 250, true},
        {-100000, 500, 250, true},
        {std::int64_t{1} << 40, -1, 0, false},
    };
    for (const Case& c : cases) {
        // The rebuild changes the countdowns and removes boosts, so every case has to set them
        // again.
        record->recruitDict.clear();
        AddBoost(RecruitItemTypeEnum::Move, 500);
        AddBoost(RecruitItemTypeEnum::Enter, 0);  // already run out before it was saved
        record->allHaveTimeAD = 250;
        hub->OfflineIntervalCD = c.away;
        Rebuild();
        // A boost stored with 0 seconds is removed in every case, even when no time has passed.
        EXPECT_FALSE(record->recruitDict.contains(RecruitItemTypeEnum::Enter)) << c.away;
        if (c.boostLeft < 0)
            EXPECT_FALSE(record->recruitDict.contains(RecruitItemTypeEnum::Move)) << c.away;
        else
            EXPECT_EQ(record->recruitDict.at(RecruitItemTypeEnum::Move).timeCD, c.boostLeft) << c.away;
        EXPECT_EQ(record->allHaveTimeAD, c.doubleLeft) << c.away;
        EXPECT_EQ(hub->canADdouble, c.doubleOn) << c.away;
    }
    // The switch follows the seconds that are left: with none stored it must be off, even without
    // any time away.
    record->allHaveTimeAD = 0;
    hub->OfflineIntervalCD = 0;
    Rebuild();
    EXPECT_FALSE(hub->canADdouble);
}

// The other cases call InitScene directly. Init must run the same replay and also fill the task
// states, which have no value before it.
TEST_F(RebuildTest, InitRebuildsAndThenOpensTheTasks) {
    AddStation(1, 2);
    bus->messages.clear();
    EXPECT_FALSE(hub->taskStatusDict.has_value());
    hub->Init();
    EXPECT_EQ(bus->messages, (Messages{{"CreateNew", "Machine1"}}));
    EXPECT_TRUE(hub->taskStatusDict.has_value());
}

}  // namespace
