#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "src/framework/OxSave.h"
#include "tests/support/TempFolder.h"

namespace {

using Oxbow::OxSave;

// Stand-ins for the all-maps record and the older one-map record.
struct MapRecord {
    static constexpr std::string_view kRecordName = "MapRecord";
    std::string money = "20000";
    static void Describe(gh::RecordFields<MapRecord>& f) { f.Field("money", &MapRecord::money); }
};

struct AllMaps {
    static constexpr std::string_view kRecordName = "AllMaps";
    std::int32_t sceneNum = 1;
    std::map<std::int32_t, MapRecord> maps;
    static void Describe(gh::RecordFields<AllMaps>& f) {
        f.Field("sceneNum", &AllMaps::sceneNum).Field("maps", &AllMaps::maps);
    }
};

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class OxSaveTest : public ::testing::Test {
protected:
    void SetUp() override { Use(); }
    void Use(std::function<bool()> beforeReplace = {}) {
        gh::SaveSettings s;
        s.folder = folder.Path();
        s.password = "test password";
        s.iterations = 1000;
        s.beforeReplace = std::move(beforeReplace);
        OxSave::Instance().UseSettings(std::move(s));
    }
    gh::SaveStore Store() { return gh::SaveStore(OxSave::Instance().Settings()); }
    std::filesystem::path RecordFile() { return folder / "ghvn.sav"; }

    gh::test::TempFolder folder;
};

TEST_F(OxSaveTest, FirstStartCreatesTheFileAndTheRecord) {
    OxSave& save = OxSave::Instance();
    save.InitRecord("ghvn");
    EXPECT_EQ(save.RecordPath(), "ghvn");
    EXPECT_EQ(Store().Keys("ghvn"), (std::vector<std::string>{"FileName"}));
    EXPECT_EQ(*Store().Load<std::string>("ghvn", "FileName"), "ghvn");

    AllMaps first = save.LoadRecord<AllMaps>("qorv123");
    EXPECT_EQ(first.sceneNum, 1);
    EXPECT_TRUE(Store().KeyExists("ghvn", "qorv123"));  // written before the first read returned

    first.sceneNum = 2;
    first.maps[2].money = "9000000000000000000";
    save.SaveRecord("qorv123", first);
    AllMaps second = save.LoadRecord<AllMaps>("qorv123");
    EXPECT_EQ(second.sceneNum, 2);  // the stored record, not a new one
    EXPECT_EQ(second.maps.at(2).money, "9000000000000000000");
}

TEST_F(OxSaveTest, LaterStartLeavesTheFileAsItIs) {
    OxSave::Instance().InitRecord("ghvn");
    AllMaps record;
    record.sceneNum = 2;
    OxSave::Instance().SaveRecord("qorv123", record);
    const std::string before = ReadBytes(RecordFile());

    Use();  // the next run
    OxSave::Instance().InitRecord("ghvn");
    EXPECT_EQ(ReadBytes(RecordFile()), before);
    EXPECT_EQ(OxSave::Instance().LoadRecord<AllMaps>("qorv123").sceneNum, 2);
}

TEST_F(OxSaveTest, OlderFormUnderTheKeyRaisesAndReadsAsItsOwnType) {
    OxSave& save = OxSave::Instance();
    save.InitRecord("ghvn");
    MapRecord old;
    old.money = "777";
    save.SaveRecord("qorv123", old);
    EXPECT_THROW(save.LoadRecord<AllMaps>("qorv123"), gh::SaveTypeMismatch);
    EXPECT_EQ(save.LoadRecord<MapRecord>("qorv123").money, "777");
}

TEST_F(OxSaveTest, DamagedRecordFileRaisesAndIsNotReplacedByANewRecord) {
    OxSave& save = OxSave::Instance();
    save.InitRecord("ghvn");
    save.LoadRecord<AllMaps>("qorv123");
    std::string bytes = ReadBytes(RecordFile());
    bytes[45] = static_cast<char>(bytes[45] ^ 0x10);
    std::ofstream(RecordFile(), std::ios::binary | std::ios::trunc) << bytes;

    gh::LogCapture log;
    EXPECT_THROW(save.LoadRecord<AllMaps>("qorv123"), gh::SaveFileDamaged);
    EXPECT_EQ(ReadBytes(RecordFile()), bytes);
}

TEST_F(OxSaveTest, WriteThatSilentlyFailsDoesNotLoopForever) {
    int writes = 0;
    OxSave::Instance().InitRecord("ghvn");
    Use([&writes] {
        ++writes;
        return false;  // the write never lands
    });
    OxSave::Instance().InitRecord("ghvn");
    gh::LogCapture log;
    AllMaps record = OxSave::Instance().LoadRecord<AllMaps>("qorv123");
    EXPECT_EQ(record.sceneNum, 1);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(log.Has(gh::LogLevel::Error,
                        "OxSave.LoadRecord: \"qorv123\" could not be stored in ghvn; using a new value"));
}

TEST_F(OxSaveTest, BackupAndRestoreOfTheRecordFile) {
    OxSave& save = OxSave::Instance();
    save.InitRecord("ghvn");
    const std::string before = ReadBytes(RecordFile());
    {
        gh::LogCapture log;
        save.RestoreRecordBackup();
        EXPECT_TRUE(log.Has(gh::LogLevel::Warning, "Backup could not be restored as no backup exists."));
        EXPECT_EQ(ReadBytes(RecordFile()), before);
    }
    AllMaps record;
    record.sceneNum = 2;
    save.SaveRecord("qorv123", record);
    save.CreateRecordBackup();
    record.sceneNum = 5;
    save.SaveRecord("qorv123", record);
    save.DeleteRecordKey("qorv123");  // the write before this one becomes the backup
    gh::LogCapture log;
    save.RestoreRecordBackup();
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "Backup restored."));
    EXPECT_EQ(save.LoadRecord<AllMaps>("qorv123").sceneNum, 5);
}

TEST_F(OxSaveTest, PlainLoadSaveDeleteAndCopy) {
    OxSave& save = OxSave::Instance();
    EXPECT_EQ(save.Load<std::int32_t>("count"), 0);  // missing: the empty value, nothing stored
    EXPECT_FALSE(Store().FileExists("Normal"));
    save.Save<std::int32_t>("count", 4);
    EXPECT_EQ(save.Load<std::int32_t>("count"), 4);
    EXPECT_EQ(*Store().Load<std::int32_t>("Normal", "count"), 4);
    save.Save<std::string>("name", "x", "other");
    EXPECT_EQ(save.Load<std::string>("name", "other"), "x");
    save.DeleteKey("count");
    save.DeleteKey("count");  // not there any more: nothing happens
    EXPECT_EQ(save.Load<std::int32_t>("count"), 0);

    save.CopyRecord("other", "copy");
    save.CopyRecordModule("missing", "copy2");
    EXPECT_EQ(save.Load<std::string>("name", "copy"), "x");
    EXPECT_FALSE(Store().FileExists("copy2"));
    save.DeletRecord("copy");
    save.DeletRecord("copy");
    EXPECT_FALSE(Store().FileExists("copy"));
}

TEST_F(OxSaveTest, RecordOperationsBeforeTheFileIsOpenedAreLoggedAndSkipped) {
    gh::LogCapture log;
    EXPECT_EQ(OxSave::Instance().LoadRecord<AllMaps>("qorv123").sceneNum, 1);
    OxSave::Instance().SaveRecord("qorv123", AllMaps{});
    EXPECT_TRUE(log.Has(gh::LogLevel::Error, "OxSave.LoadRecord: no record file is open"));
    EXPECT_TRUE(log.Has(gh::LogLevel::Error, "OxSave.SaveRecord: no record file is open"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
