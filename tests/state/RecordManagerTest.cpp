// The record manager: the map start in its steps, the time away, and the saves (timed, on
// pause, on quit, at the end of the scene), including a save that cannot be read or written.
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/SaveStore.h"
#include "tests/state/LifeFixture.h"

namespace {

using lifetest::LifeTest;

// The usual path of a case is to store a root, start the map and then compare the live record, the
// hub or the stored root. Cases that need a second start destroy the manager and the hub first.
class RecordManagerTest : public LifeTest {
protected:
    // The instance is looked up on every call, because some cases destroy the hub and start
    // another; a kept pointer would then be stale.
    GlobalData* Hub() { return GlobalData::Instance; }
    // `at` throws for a map that is not there, so a missing map fails the case instead of quietly
    // becoming an empty one.
    GameDataDomain& Map(RecordManager* m, int n) { return m->scenesDomain->sceneDomainDict.at(n); }

    // A first map whose tutorial is not over is started again on load. The flag keeps the values
    // that a case has stored.
    static GameDataDomain FinishedMap(int sceneNum) {
        GameDataDomain map;
        map.sceneNum = sceneNum;
        map.guidDomain.isOverGuid = true;
        return map;
    }
    // Waiting for the shared writer first means that a save still on its way is included in the
    // bytes. Reading in binary keeps them exact for the comparison.
    std::string FileBytes() {
        RecordWriter::Shared().Wait();
        std::ifstream in(saves / "ghvn.sav", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(RecordManagerTest, FirstStartEver) {
    RecordManager* m = StartMap();
    ASSERT_EQ(RecordManager::Instance, m);
    ASSERT_TRUE(m->scenesDomain->sceneDomainDict.contains(1));
    GameDataDomain& map = Map(m, 1);
    // The addresses are compared: the manager and the hub must work on the very object inside the
    // dictionary. With a copy, money earned through the hub would never reach the save.
    EXPECT_EQ(m->Domain().get(), &map);
    EXPECT_EQ(Hub()->saveDomain.get(), &map);
    EXPECT_EQ(Hub()->saveMultiDomain, m->scenesDomain);
    EXPECT_EQ(map.minGet, "1500");
    EXPECT_EQ(m->scenesDomain->guidContinueID, 1);
    // The first start stamps the current time, so the next start or resume has a point to measure
    // from.
    EXPECT_EQ(map.offLineSecond, Now());
    EXPECT_EQ(map.currency.diamond, 100);
    EXPECT_EQ(map.currency.money, "20000");
    EXPECT_EQ(screens->Count("Show OFFLINE"), 0);
    EXPECT_TRUE(Hub()->taskStatusDict.has_value());  // the rebuild ran
}

// Only the map's own record is replaced, so 5555 goes back to the starting 20000. The fields of
// the root, which do not belong to one map, keep their values.
TEST_F(RecordManagerTest, AnUnfinishedFirstTutorialStartsTheFirstMapAgain) {
    SaveSceneDomain root;
    GameDataDomain map;
    map.currency.money = "5555";
    root.sceneDomainDict.emplace(1, map);
    root.guid2Over = true;
    root.guidContinueID = 7;
    StoreRoot(root);
    RecordManager* m = StartMap();
    EXPECT_EQ(Map(m, 1).currency.money, "20000");
    EXPECT_TRUE(m->scenesDomain->guid2Over);
    EXPECT_EQ(m->scenesDomain->guidContinueID, 7);
}

TEST_F(RecordManagerTest, FirstLoadOfTheSecondMap) {
    SaveSceneDomain root;
    GameDataDomain first = FinishedMap(1);
    first.currency.diamond = 300;
    root.sceneDomainDict.emplace(1, first);
    // The root names map 2 as the current map, but only map 1 is stored. Loading must therefore
    // create the second record.
    root.sceneNum = 2;
    StoreRoot(root);
    RecordManager* m = StartMap();
    ASSERT_TRUE(m->scenesDomain->sceneDomainDict.contains(2));
    GameDataDomain& second = Map(m, 2);
    EXPECT_EQ(second.sceneNum, 2);
    EXPECT_EQ(second.currency.money, "20000");
    // The diamonds move along with the player: 300 from the first map plus the 100 of a new record
    // make 400, and the first map is left with 0. The money does not move.
    EXPECT_EQ(second.currency.diamond, 400);
    EXPECT_EQ(Map(m, 1).currency.diamond, 0);
    EXPECT_EQ(second.minGet, "15000");
    EXPECT_TRUE(second.guidDomain.isOverGuid);
    EXPECT_TRUE(m->scenesDomain->guid1Over);
}

// The two maps are stored with the levels 2 and 5 for the same item. After loading, both use a
// single table, in which the level is 5.
TEST_F(RecordManagerTest, ShopLevelsAreSharedByTheMaps) {
    SaveSceneDomain root;
    for (int n : {1, 2}) {
        GameDataDomain map = FinishedMap(n);
        ItemShopDomain item;
        item.idK = 3;
        item.lv = n == 1 ? 2.0f : 5.0f;
        map.shopDict->emplace(3, item);
        root.sceneDomainDict.emplace(n, map);
    }
    StoreRoot(root);
    RecordManager* m = StartMap();
    // This compares the pointers, not the contents: two equal tables would fail, since a purchase
    // on one map would then be missing on the other.
    EXPECT_EQ(Map(m, 1).shopDict, Map(m, 2).shopDict);
    EXPECT_EQ(Map(m, 1).shopDict->at(3).lv, 5.0f);
}

// The start sets 1500 for a new first map. A stored floor above that, here 123456, must stay.
TEST_F(RecordManagerTest, TheIncomeFloorOnlyRaises) {
    SaveSceneDomain root;
    GameDataDomain map = FinishedMap(1);
    map.minGet = "123456";
    root.sceneDomainDict.emplace(1, map);
    StoreRoot(root);
    EXPECT_EQ(StartMap()->Domain()->minGet, "123456");
}

// Seconds away at map start → the award time, the countdown time and whether the screen opens.
TEST_F(RecordManagerTest, TimeAwayTable) {
    // The two times differ only for long absences: the award time stops at 7200 seconds, while the
    // countdown time keeps the full 10800 of three hours.
    struct Case {
        std::int64_t away;
        std::int64_t interval, intervalCD;
        bool screen;
    };
    // The first two rows stand on both sides of the limit: the screen opens from 300 seconds on,
    // not at 299.
    const Case cases[] = {
        {299, 299, 299, false},
        {300, 300, 300, true},
        {3 * 3600, 7200, 10800, true},
        {-5000, 0, 0, false},  // the clock went back: no time away
    };
    for (const Case& c : cases) {
        SaveSceneDomain root;
        GameDataDomain map = FinishedMap(1);
        map.offLineSecond = Now() - c.away;
        // More than the longest absence in the table, so the countdown cannot reach 0 and the
        // subtraction below is exact.
        map.allHaveTimeAD = 20000;
        root.sceneDomainDict.emplace(1, map);
        StoreRoot(root);
        screens->calls.clear();
        gh::LogCapture log;
        RecordManager* m = StartMap();
        EXPECT_EQ(Hub()->OfflineInterval, c.interval) << c.away;
        EXPECT_EQ(Hub()->OfflineIntervalCD, c.intervalCD) << c.away;
        EXPECT_EQ(screens->Count("Show OFFLINE"), c.screen ? 1 : 0) << c.away;
        EXPECT_EQ(screens->Count("UpdateOfflinePanel"), 0) << c.away;  // no screen to refresh at start
        EXPECT_EQ(log.Contains("离线时间:" + std::to_string(c.interval)), c.screen) << c.away;
        EXPECT_EQ(m->Domain()->offLineSecond, Now()) << c.away;
        // Double income never grows from time away.
        EXPECT_EQ(m->Domain()->allHaveTimeAD, 20000 - std::max<std::int64_t>(c.away, 0)) << c.away;
        // The next case needs a new manager and a new hub, so both are destroyed and a frame is
        // run before another root is stored.
        gh::Object::Destroy(m->gameObject());
        gh::Object::Destroy(Hub()->gameObject());
        Step();
    }
}

// The first resume comes 600 seconds after the stamp, opens the screen and sets a new stamp. The
// second comes while `canGuid` is set and must change nothing.
TEST_F(RecordManagerTest, ResumeMeasuresFromTheLastStampAndNotDuringTheTutorial) {
    SaveSceneDomain root;
    root.sceneDomainDict.emplace(1, FinishedMap(1));
    StoreRoot(root);
    RecordManager* m = StartMap();
    const std::int64_t stamped = m->Domain()->offLineSecond;
    m->OnApplicationPause(true);
    EXPECT_EQ(reports->games.size(), 1u);
    EXPECT_TRUE(reports->games.back().isSendSave);
    EXPECT_FALSE(reports->games.back().isFirstSend);
    env.clock.Advance(600);
    // Now that a panel exists, the resume has to refresh it as well; at the map start there was
    // none to refresh.
    screens->offlinePanelExists = true;
    m->OnApplicationPause(false);
    EXPECT_EQ(Hub()->OfflineInterval, 600);
    EXPECT_EQ(screens->Count("UpdateOfflinePanel"), 1);
    EXPECT_EQ(screens->Count("Show OFFLINE"), 1);
    EXPECT_EQ(m->Domain()->offLineSecond, stamped + 600);

    Hub()->canGuid = true;
    env.clock.Advance(1000);
    m->OnApplicationPause(false);
    EXPECT_EQ(screens->Count("Show OFFLINE"), 1);
    // The stamp has not moved, so the 1000 seconds are not used up by the ignored resume.
    EXPECT_EQ(m->Domain()->offLineSecond, stamped + 600);
}

// The top-up is added to the starting values: 9000000000000000000 + 20000 coins and 9000 + 100
// diamonds.
TEST_F(RecordManagerTest, DebugTopUpOnlyWithAFlag) {
    RecordManager* m = StartMap();
    EXPECT_EQ(m->Domain()->currency.money, "20000");
    gh::Object::Destroy(m->gameObject());
    gh::Object::Destroy(Hub()->gameObject());
    Step();
    GlobalData::EnoughMoneyCanAD = true;
    RecordManager* again = StartMap();
    EXPECT_EQ(again->Domain()->currency.money, "9000000000000020000");
    EXPECT_EQ(again->Domain()->currency.diamond, 9100);
}

// Every way of saving gets its own 5 coins beforehand, so each stored sum, from 20005 to 20020,
// proves that this very save was written.
TEST_F(RecordManagerTest, SavesEveryTenSecondsOnPauseOnQuitAndAtTheEnd) {
    RecordManager* m = StartMap();
    Step();
    Hub()->AddMoneyK(gh::BigInt(5));
    StepSeconds(9.9f);
    EXPECT_FALSE(StoredRoot().sceneDomainDict.contains(1));  // only the new record stored at the first read
    // Together with the 9.9 seconds before, this passes the ten-second mark, so one timed save is
    // due.
    StepSeconds(0.2f);
    EXPECT_EQ(StoredRoot().sceneDomainDict.at(1).currency.money, "20005");

    Hub()->AddMoneyK(gh::BigInt(5));
    env.clock.Advance(30);
    m->OnApplicationPause(true);  // waits for the write
    EXPECT_EQ(StoredRoot().sceneDomainDict.at(1).currency.money, "20010");
    // The pause also renews the time stamp before writing. Otherwise the 30 seconds already played
    // would count as time away.
    EXPECT_EQ(StoredRoot().sceneDomainDict.at(1).offLineSecond, Now());

    Hub()->AddMoneyK(gh::BigInt(5));
    m->OnApplicationQuit();
    EXPECT_EQ(StoredRoot().sceneDomainDict.at(1).currency.money, "20015");

    Hub()->AddMoneyK(gh::BigInt(5));
    gh::Object::Destroy(m->gameObject());  // the scene ends
    EXPECT_EQ(StoredRoot().sceneDomainDict.at(1).currency.money, "20020");
    EXPECT_EQ(RecordManager::Instance, nullptr);
}

TEST_F(RecordManagerTest, AnUnreadableSaveIsNeverOverwritten) {
    Oxbow::OxSave::Instance().InitRecord("ghvn");
    // A plain string is stored under the key of the record, so the file itself can be opened but
    // its content does not fit the expected type.
    Oxbow::OxSave::Instance().SaveRecord<std::string>("qorv123", "not a record");
    const std::string before = FileBytes();
    gh::LogCapture log;
    RecordManager* m = StartMap();
    EXPECT_TRUE(m->SavesHeld());
    EXPECT_EQ(screens->Count("TellPlayer " + std::string(RecordManager::kSavesHeldNotice)), 1);
    ASSERT_NE(Hub()->saveDomain, nullptr);  // the game plays on from a new record
    EXPECT_EQ(Hub()->GetMoney(), gh::BigInt(20000));
    // Long enough for two timed saves. Pause, quit and the end of the scene follow, so every way
    // of saving is tried before the bytes are compared.
    StepSeconds(25.0f);
    m->OnApplicationPause(true);
    m->OnApplicationQuit();
    gh::Object::Destroy(m->gameObject());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(log.Contains("nothing is saved"));
}

TEST_F(RecordManagerTest, AFailedWriteKeepsTheLastSaveAndTheNextSaveWritesAgain) {
    RecordManager* m = StartMap();
    Hub()->AddMoneyK(gh::BigInt(1));
    m->SaveData();
    EXPECT_EQ(StoredRoot().sceneDomainDict.at(1).currency.money, "20001");

    // The temporary file cannot be made: the write fails.
    const auto blocker = saves / "ghvn.sav.tmp";
    std::filesystem::create_directory(blocker);
    // The entry inside keeps the directory from being empty, so a plain remove cannot clear it out
    // of the way either.
    std::filesystem::create_directory(blocker / "x");
    gh::LogCapture log;
    Hub()->AddMoneyK(gh::BigInt(1));
    m->SaveData();
    // The write runs off the frame thread. The result must be in before the step, in which the
    // manager logs the failure and tells the player.
    m->WaitForSave();
    Step();
    EXPECT_TRUE(log.Contains("the save could not be written"));
    EXPECT_EQ(screens->Count("TellPlayer 存档写入失败，稍后将再次尝试"), 1);
    EXPECT_EQ(StoredRoot().sceneDomainDict.at(1).currency.money, "20001");

    std::filesystem::remove_all(blocker);
    // Nothing has been changed since the failed write, yet the next timed save must bring the
    // missing coin to disk, giving 20002.
    StepSeconds(10.1f);
    EXPECT_EQ(StoredRoot().sceneDomainDict.at(1).currency.money, "20002");
    Step();
    EXPECT_TRUE(log.Contains("the save is written again"));
}

// Only the manager is put into the scene. The missing hub is reported, but the record must still
// be there for other code to use.
TEST_F(RecordManagerTest, WithoutAHubTheRecordIsLoadedButNotReplayed) {
    gh::LogCapture log;
    auto* m = gh::SceneObject::Create("RecordManager")->AddComponent<RecordManager>();
    EXPECT_TRUE(log.Contains("there is no GlobalData in the scene"));
    ASSERT_NE(m->Domain(), nullptr);
}

TEST_F(RecordManagerTest, ARecordWithBuildingsButNoRegistryListeningIsReported) {
    // The listeners go away with the old bus, so a replay on the new one would reach nobody.
    Oxbow::OxMessageT::DestroyOxMessageT();  // a new, empty bus: nothing listens
    Step();
    SaveSceneDomain root;
    GameDataDomain map = FinishedMap(1);
    // A new record already has station 1. Its second line gives the replay one creation to send,
    // so there is something that could be lost.
    map.upgradeDict.at(1).liuShuiNum = 2;
    root.sceneDomainDict.emplace(1, map);
    StoreRoot(root);
    gh::LogCapture log;
    StartMap();
    EXPECT_TRUE(log.Contains("no build registry listens yet"));
}

// The first 32 tasks go to the list of finished ones, and no open task may remain beside them.
TEST_F(RecordManagerTest, TestTaskMarksTheFirstTasksCollected) {
    RecordManager* m = StartMap();
    m->TestTask();
    EXPECT_EQ(m->Domain()->taskDoneList.size(), 32u);
    EXPECT_TRUE(m->Domain()->taskDict.empty());
}

}  // namespace
