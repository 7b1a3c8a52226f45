// Start-up: opening the record file, reading or wrapping the all-maps record, and a lost save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "src/boot/LoadK.h"
#include "src/state/GameDataDomain.h"
#include "src/state/SaveSceneDomain.h"
#include "tests/boot/BootFixture.h"

namespace boot_test {
namespace {

class LoadKTest : public MapFixture {
protected:
    LoadK& StartUp() { return *gh::Object::FindObjectOfType<LoadK>(true); }
    std::optional<SaveSceneDomain> Record() { return Store().Load<SaveSceneDomain>("ghvn", "qorv123"); }
    std::string Notice() { return Loader().noticeText->text(); }
    int CountFiles(std::string_view prefix) {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(saves.Path()))
            n += e.path().filename().string().starts_with(prefix) ? 1 : 0;
        return n;
    }
    void Corrupt(const std::string& name) {
        std::ofstream(saves / (name + ".sav"), std::ios::binary | std::ios::trunc)
            << "not a save file at all";
    }
    static GameDataDomain OneMapRecord(std::int32_t sceneNum, const std::string& money) {
        GameDataDomain old;
        old.sceneNum = sceneNum;
        old.currency.money = money;
        return old;
    }
};

TEST_F(LoadKTest, FirstStartCreatesTheFileAndANewRecordAndLoadsMap1WithTheStartLook) {
    ASSERT_FALSE(Store().FileExists("ghvn"));
    Boot();
    Step();
    EXPECT_EQ(*Store().Load<std::string>("ghvn", "FileName"), "ghvn");
    ASSERT_TRUE(Record());
    EXPECT_EQ(Record()->sceneNum, 1);
    EXPECT_TRUE(Record()->sceneDomainDict.empty());
    EXPECT_EQ(tablesAsked, (std::vector<std::string>{"GameTableK1"}));
    EXPECT_TRUE(Loader().startLoadObj->activeSelf());
    EXPECT_FALSE(Loader().sceneLoadObj->activeSelf());
    EXPECT_EQ(Notice(), "");

    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(loadsDone, 1);
    EXPECT_FALSE(LoadingScreenShown());
    EXPECT_EQ(maps["india_new"].built, 0);
}

TEST_F(LoadKTest, AnOlderOneMapRecordIsWrappedUnderItsMapAndWrittenBackBeforeLoading) {
    Store().Save<std::string>("ghvn", "FileName", "ghvn");
    Store().Save("ghvn", "qorv123", OneMapRecord(2, "123456789"));
    Boot();
    Step();
    // Written back at once, before the map's scene is even asked for.
    EXPECT_FALSE(engine.sceneManager().isLoading());
    std::optional<SaveSceneDomain> stored = Record();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sceneNum, 2);
    ASSERT_EQ(stored->sceneDomainDict.size(), 1u);
    ASSERT_TRUE(stored->sceneDomainDict.count(2));
    EXPECT_EQ(stored->sceneDomainDict.at(2).currency.money, "123456789");
    EXPECT_EQ(stored->guidContinueID, SaveSceneDomain{}.guidContinueID);  // new tutorial fields
    ASSERT_TRUE(StartUp().oldSaveData);
    EXPECT_EQ(StartUp().oldSaveData->currency.money, "123456789");
    EXPECT_EQ(tablesAsked, (std::vector<std::string>{"GameTableK2"}));

    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(ActiveScene(), "india_new");
    EXPECT_EQ(maps["GameScene"].built, 0);
}

class LoadKMapNumberTest : public LoadKTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LoadKMapNumberTest, TheWrappedMapNumberIsClampedToAMapThatExists) {
    const auto [stored, expected] = GetParam();
    Store().Save<std::string>("ghvn", "FileName", "ghvn");
    Store().Save("ghvn", "qorv123", OneMapRecord(stored, "5"));
    Boot();
    Step();
    std::optional<SaveSceneDomain> record = Record();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->sceneNum, expected);
    ASSERT_TRUE(record->sceneDomainDict.count(expected));
    EXPECT_EQ(record->sceneDomainDict.at(expected).sceneNum, expected);
    EXPECT_EQ(tablesAsked.back(), expected == 2 ? "GameTableK2" : "GameTableK1");
}

INSTANTIATE_TEST_SUITE_P(Maps, LoadKMapNumberTest,
                         ::testing::Values(std::pair{1, 1}, std::pair{0, 1}, std::pair{-3, 1},
                                           std::pair{3, 2}, std::pair{99, 2}));

TEST_F(LoadKTest, AnAllMapsRecordNamingMap3LoadsTheFirstMap) {
    SaveSceneDomain record;
    record.sceneNum = 3;
    Store().Save<std::string>("ghvn", "FileName", "ghvn");
    Store().Save("ghvn", "qorv123", record);
    Boot();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(tablesAsked, (std::vector<std::string>{"GameTableK1"}));
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(Record()->sceneNum, 3);  // the record is not rewritten
}

TEST_F(LoadKTest, ADamagedFileIsKeptAsideAndANewGameStartsOnMap1WithOneNotice) {
    Store().Save<std::string>("ghvn", "FileName", "ghvn");  // no backup beside it yet
    Corrupt("ghvn");
    gh::LogCapture log;
    Boot();
    Step();
    EXPECT_EQ(CountFiles("ghvn.sav.damaged-"), 1);
    EXPECT_TRUE(log.Contains("is damaged"));
    std::optional<SaveSceneDomain> record = Record();  // the file reads again
    ASSERT_TRUE(record);
    EXPECT_EQ(record->sceneNum, 1);
    EXPECT_TRUE(record->sceneDomainDict.empty());
    EXPECT_EQ(tablesAsked, (std::vector<std::string>{"GameTableK1"}));
    EXPECT_NE(Notice(), "");

    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(Notice(), "");  // told once
}

TEST_F(LoadKTest, ADamagedFileWithAGoodBackupPlaysOnFromTheBackup) {
    SaveSceneDomain record;
    record.sceneNum = 2;
    record.sceneDomainDict.emplace(2, OneMapRecord(2, "4242"));
    Store().Save<std::string>("ghvn", "FileName", "ghvn");
    Store().Save("ghvn", "qorv123", record);
    Store().Save("ghvn", "qorv123", record);  // the backup now holds the record too
    Corrupt("ghvn");
    Boot();
    Step();
    EXPECT_EQ(CountFiles("ghvn.sav.damaged-"), 1);
    std::optional<SaveSceneDomain> restored = Record();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->sceneNum, 2);
    EXPECT_EQ(restored->sceneDomainDict.at(2).currency.money, "4242");
    EXPECT_EQ(tablesAsked, (std::vector<std::string>{"GameTableK2"}));
    EXPECT_NE(Notice(), "");
}

TEST_F(LoadKTest, ARecordOfNeitherFormIsCopiedAsideAndReplaced) {
    Store().Save<std::string>("ghvn", "FileName", "ghvn");
    Store().Save<std::string>("ghvn", "qorv123", "something else entirely");
    gh::LogCapture log;
    Boot();
    Step();
    EXPECT_EQ(CountFiles("ghvn-unreadable-"), 1);
    EXPECT_TRUE(log.Contains("cannot be read"));
    ASSERT_TRUE(Record());
    EXPECT_EQ(Record()->sceneNum, 1);
    EXPECT_EQ(tablesAsked, (std::vector<std::string>{"GameTableK1"}));
    EXPECT_NE(Notice(), "");
    // The copy still holds what was there.
    bool found = false;
    for (const auto& e : std::filesystem::directory_iterator(saves.Path())) {
        std::string name = e.path().stem().string();
        if (!name.starts_with("ghvn-unreadable-")) continue;
        found = Store().Load<std::string>(name, "qorv123") ==
                std::optional<std::string>("something else entirely");
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace boot_test
