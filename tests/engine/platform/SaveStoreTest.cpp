#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SaveFileCodec.h"
#include "engine/platform/SaveStore.h"
#include "tests/support/TempFolder.h"

namespace {

struct Progress {
    static constexpr std::string_view kRecordName = "Progress";
    std::string coins = "20000";
    std::int32_t level = 1;
    static void Describe(gh::RecordFields<Progress>& f) {
        f.Field("coins", &Progress::coins).Field("level", &Progress::level);
    }
};

struct OtherRecord {
    static constexpr std::string_view kRecordName = "OtherRecord";
    std::int32_t level = 1;
    static void Describe(gh::RecordFields<OtherRecord>& f) { f.Field("level", &OtherRecord::level); }
};

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> copies;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().filename().string().find(".damaged-") != std::string::npos) copies.push_back(e.path());
    }
    return copies;
}

class SaveStoreTest : public ::testing::Test {
protected:
    gh::SaveSettings Settings(std::string password = "test password") {
        gh::SaveSettings s;
        s.folder = folder.Path() / "saves";
        s.password = std::move(password);
        s.iterations = 1000;  // quick key derivation for tests
        return s;
    }
    Progress Saved(int level) {
        Progress p;
        p.level = level;
        store.Save("ghvn", "record", p);
        return p;
    }

    gh::test::TempFolder folder;
    gh::SaveStore store{Settings()};
};

TEST_F(SaveStoreTest, StoresTypedValuesByKeyInOneFile) {
    EXPECT_FALSE(store.FileExists("ghvn"));
    EXPECT_FALSE(store.KeyExists("ghvn", "FileName"));
    EXPECT_FALSE(store.Load<std::string>("ghvn", "FileName").has_value());

    store.Save<std::string>("ghvn", "FileName", "ghvn");
    Progress p;
    p.coins = "9000000000000000000";
    store.Save("ghvn", "record", p);
    store.Save<std::int32_t>("ghvn", "count", 3);
    store.Save<std::string>("ghvn", "FileName", "again");  // replaces in place

    EXPECT_EQ(store.Keys("ghvn"), (std::vector<std::string>{"FileName", "record", "count"}));
    EXPECT_EQ(*store.Load<std::string>("ghvn", "FileName"), "again");
    EXPECT_EQ(store.Load<Progress>("ghvn", "record")->coins, "9000000000000000000");
    EXPECT_EQ(*store.Load<std::int32_t>("ghvn", "count"), 3);
    EXPECT_FALSE(store.Load<std::int32_t>("ghvn", "missing").has_value());
    EXPECT_EQ(store.FilePath("ghvn"), folder.Path() / "saves" / "ghvn.sav");

    // Another store on the same folder (a later start) reads the same values.
    gh::SaveStore later(Settings());
    EXPECT_EQ(later.Load<Progress>("ghvn", "record")->coins, "9000000000000000000");
}

TEST_F(SaveStoreTest, FileIsEncipheredAndPrivate) {
    Progress p;
    p.coins = "123456789";
    store.Save("ghvn", "record", p);
    std::string bytes = ReadBytes(store.FilePath("ghvn"));
    EXPECT_EQ(bytes.substr(0, 4), "GHSV");
    EXPECT_EQ(bytes.find("123456789"), std::string::npos);
    EXPECT_EQ(bytes.find("record"), std::string::npos);
    auto perms = std::filesystem::status(store.FilePath("ghvn")).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(SaveStoreTest, LoadingAsAnotherTypeRaisesTypeMismatch) {
    Saved(4);
    try {
        store.Load<OtherRecord>("ghvn", "record");
        FAIL() << "no error";
    } catch (const gh::SaveTypeMismatch& e) {
        EXPECT_EQ(e.StoredType(), "Progress");
        EXPECT_EQ(e.RequestedType(), "OtherRecord");
        EXPECT_EQ(e.Key(), "record");
    }
    EXPECT_THROW(store.Load<std::string>("ghvn", "record"), gh::SaveTypeMismatch);
    EXPECT_EQ(store.Load<Progress>("ghvn", "record")->level, 4);  // the right type still reads
    EXPECT_TRUE(DamagedCopies(folder.Path() / "saves").empty());
}

TEST_F(SaveStoreTest, AnyChangedByteIsReportedAsDamageAndTheFileIsKept) {
    Saved(7);
    const std::filesystem::path path = store.FilePath("ghvn");
    const std::string good = ReadBytes(path);
    const std::size_t last = good.size() - 1;
    const std::size_t offsets[] = {0, 4, 9, 12, 30, 40, 40 + (last - 56) / 2, last - 16, last};
    for (std::size_t offset : offsets) {
        SCOPED_TRACE(offset);
        std::string bad = good;
        bad[offset] = static_cast<char>(bad[offset] ^ 0x01);
        WriteBytes(path, bad);

        gh::SaveStore reader(Settings());
        EXPECT_THROW(reader.KeyExists("ghvn", "record"), gh::SaveFileDamaged);
        EXPECT_THROW(reader.Load<Progress>("ghvn", "record"), gh::SaveFileDamaged);
        // A save never replaces the damaged file, and neither does a backup.
        EXPECT_THROW(reader.Save("ghvn", "record", Progress{}), gh::SaveFileDamaged);
        EXPECT_THROW(reader.CreateBackup("ghvn"), gh::SaveFileDamaged);
        EXPECT_EQ(ReadBytes(path), bad);
        try {
            reader.Load<Progress>("ghvn", "record");
        } catch (const gh::SaveFileDamaged& e) {
            EXPECT_EQ(ReadBytes(e.KeptCopy()), bad);
        }
    }
    EXPECT_EQ(DamagedCopies(folder.Path() / "saves").size(), std::size(offsets));  // one copy per content
}

TEST_F(SaveStoreTest, DamageReasonsAreTold) {
    Saved(7);
    const std::filesystem::path path = store.FilePath("ghvn");
    const std::string good = ReadBytes(path);
    gh::SaveFileCodec::Header header;
    ASSERT_EQ(gh::SaveFileCodec::ReadHeader(good, header), gh::SaveFileCodec::Status::Ok);
    const auto key = gh::SaveFileCodec::DeriveKey("test password", header);

    using R = gh::SaveFileDamaged::Reason;
    struct Case {
        const char* name;
        std::string bytes;
        R reason;
    };
    std::string future = good;
    future[4] = 2;
    const Case cases[] = {
        {"empty", "", R::Truncated},
        {"cut in the header", good.substr(0, 20), R::Truncated},
        {"last byte cut", good.substr(0, good.size() - 1), R::BadTag},
        {"someone else's file", "{\"record\":1}", R::NotASaveFile},
        {"newer format", future, R::UnsupportedVersion},
        {"not JSON inside", gh::SaveFileCodec::Encode("{\"record\":", header, key), R::BadDocument},
        {"JSON of another layout", gh::SaveFileCodec::Encode("{\"record\":5}", header, key), R::BadDocument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        gh::LogCapture log;
        try {
            store.Load<Progress>("ghvn", "record");
            ADD_FAILURE() << "no error";
        } catch (const gh::SaveFileDamaged& e) {
            EXPECT_EQ(e.Why(), c.reason);
            EXPECT_TRUE(std::filesystem::exists(e.KeptCopy()));
        }
        EXPECT_TRUE(log.Contains("is damaged"));
    }
}

TEST_F(SaveStoreTest, AnotherPasswordReadsAsDamagedAndIsNeverLogged) {
    gh::LogCapture log;
    Saved(2);
    gh::SaveStore other(Settings("another secret"));
    try {
        other.Load<Progress>("ghvn", "record");
        FAIL() << "no error";
    } catch (const gh::SaveFileDamaged& e) {
        EXPECT_EQ(e.Why(), gh::SaveFileDamaged::Reason::BadTag);
    }
    for (const auto& [level, line] : log.Lines()) {
        EXPECT_EQ(line.find("test password"), std::string::npos) << line;
        EXPECT_EQ(line.find("another secret"), std::string::npos) << line;
    }
}

TEST_F(SaveStoreTest, WriteInterruptedBeforeTheRenameLeavesTheOldFileReadable) {
    Saved(1);
    const std::string before = ReadBytes(store.FilePath("ghvn"));

    gh::SaveSettings crashing = Settings();
    crashing.beforeReplace = [] { return false; };  // the machine stops here
    gh::SaveStore interrupted(crashing);
    Progress p;
    p.level = 2;
    interrupted.Save("ghvn", "record", p);
    EXPECT_EQ(ReadBytes(store.FilePath("ghvn")), before);
    EXPECT_TRUE(std::filesystem::exists(gh::AtomicFile::TempPathOf(store.FilePath("ghvn"))));

    crashing.beforeReplace = []() -> bool { throw std::runtime_error("crash"); };
    EXPECT_THROW(gh::SaveStore(crashing).Save("ghvn", "record", p), std::runtime_error);
    EXPECT_EQ(ReadBytes(store.FilePath("ghvn")), before);

    gh::SaveStore restarted(Settings());
    EXPECT_EQ(restarted.Load<Progress>("ghvn", "record")->level, 1);
    restarted.Save("ghvn", "record", p);  // the stale temporary file is simply replaced
    EXPECT_EQ(restarted.Load<Progress>("ghvn", "record")->level, 2);
    EXPECT_FALSE(std::filesystem::exists(gh::AtomicFile::TempPathOf(store.FilePath("ghvn"))));
}

TEST_F(SaveStoreTest, EveryWriteKeepsThePreviousGoodFileAsTheBackup) {
    EXPECT_FALSE(store.RestoreBackup("ghvn"));  // nothing at all yet
    Saved(1);
    EXPECT_FALSE(std::filesystem::exists(store.BackupPath("ghvn")));  // a new file has no predecessor
    EXPECT_FALSE(store.RestoreBackup("ghvn"));
    Saved(2);
    Saved(3);
    EXPECT_TRUE(store.RestoreBackup("ghvn"));
    EXPECT_EQ(store.Load<Progress>("ghvn", "record")->level, 2);
}

TEST_F(SaveStoreTest, RestoreBringsBackADamagedFileAndKeepsTheDamagedOneAside) {
    Saved(1);
    Saved(2);
    ASSERT_TRUE(store.CreateBackup("ghvn"));
    const std::filesystem::path path = store.FilePath("ghvn");
    std::string bad = ReadBytes(path);
    bad[50] = static_cast<char>(bad[50] ^ 0x80);
    WriteBytes(path, bad);

    ASSERT_TRUE(store.RestoreBackup("ghvn"));
    EXPECT_EQ(store.Load<Progress>("ghvn", "record")->level, 2);
    ASSERT_EQ(DamagedCopies(folder.Path() / "saves").size(), 1u);
    EXPECT_EQ(ReadBytes(DamagedCopies(folder.Path() / "saves")[0]), bad);

    // A damaged backup is refused and the file stays as it is.
    const std::string current = ReadBytes(path);
    WriteBytes(store.BackupPath("ghvn"), "garbage");
    EXPECT_THROW(store.RestoreBackup("ghvn"), gh::SaveFileDamaged);
    EXPECT_EQ(ReadBytes(path), current);
}

TEST_F(SaveStoreTest, DeleteAndCopy) {
    Saved(5);
    store.Save<std::int32_t>("ghvn", "count", 1);
    EXPECT_TRUE(store.DeleteKey("ghvn", "count"));
    EXPECT_FALSE(store.DeleteKey("ghvn", "count"));
    EXPECT_FALSE(store.DeleteKey("none", "count"));
    EXPECT_EQ(store.Keys("ghvn"), (std::vector<std::string>{"record"}));

    EXPECT_TRUE(store.CopyFile("ghvn", "copy"));
    EXPECT_FALSE(store.CopyFile("none", "copy2"));
    EXPECT_EQ(store.Load<Progress>("copy", "record")->level, 5);

    EXPECT_TRUE(store.DeleteFile("ghvn"));
    EXPECT_FALSE(store.DeleteFile("ghvn"));
    EXPECT_FALSE(store.FileExists("ghvn"));
    EXPECT_TRUE(store.FileExists("copy"));
}

TEST_F(SaveStoreTest, NamesMustBePlainFileNames) {
    for (const char* name : {"", ".", "..", "../escape", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(store.Save<std::int32_t>(name, "k", 1), gh::SaveStoreError);
    }
}

TEST_F(SaveStoreTest, DefaultKeyDerivationAndAnUnusableFolder) {
    gh::SaveSettings s = Settings();
    s.iterations = gh::SaveSettings::kDefaultIterations;
    gh::SaveStore strong(s);
    strong.Save<std::int32_t>("ghvn", "n", 1);
    EXPECT_EQ(*gh::SaveStore(Settings()).Load<std::int32_t>("ghvn", "n"), 1);  // the file says how

    WriteBytes(folder / "plainfile", "x");
    gh::SaveSettings blocked = Settings();
    blocked.folder = folder / "plainfile" / "saves";
    gh::LogCapture log;
    EXPECT_THROW(gh::SaveStore(blocked).Save<std::int32_t>("ghvn", "n", 1), gh::SaveIoError);
}

}  // namespace

namespace {

// Files that are no save: each is refused as damaged at once, without blocking, without reading
// more than the limit, and with at most the limit kept aside.
TEST_F(SaveStoreTest, FilesThatAreNoSaveAreRefusedWithoutReadingThem) {
    Saved(3);  // a good save elsewhere, to link to
    const std::filesystem::path saves = folder.Path() / "saves";
    const std::filesystem::path outside = folder.Path() / "outside.sav";
    std::filesystem::copy_file(store.FilePath("ghvn"), outside);
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        bool keptCopy;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         false},
        {"a link out of the folder", [&](const std::filesystem::path& p) { std::filesystem::create_symlink(outside, p); },
         false},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, false},
        {"a file beyond the limit",
         [](const std::filesystem::path& p) {
             std::ofstream(p) << "x";
             std::filesystem::resize_file(p, std::uintmax_t{1} << 30);  // 1 GiB, sparse
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = saves / "odd.sav";
        c.make(path);
        gh::SaveStore reader(Settings());
        try {
            reader.Load<Progress>("odd", "record");
            ADD_FAILURE() << "read as a save";
        } catch (const gh::SaveFileDamaged& e) {
            EXPECT_EQ(e.KeptCopy().empty(), !c.keptCopy);
            if (c.keptCopy) {
                EXPECT_EQ(std::filesystem::file_size(e.KeptCopy()), gh::SaveStore::kMaxFileBytes);
            }
        }
        EXPECT_THROW(reader.Save("odd", "record", Progress{}), gh::SaveFileDamaged) << "never written over";
        EXPECT_TRUE(reader.DeleteFile("odd"));
        for (const auto& copy : DamagedCopies(saves)) std::filesystem::remove(copy);
    }
    EXPECT_EQ(store.Load<Progress>("ghvn", "record")->level, 3);
    // A link that stays inside the folder is followed.
    std::filesystem::create_symlink(store.FilePath("ghvn"), saves / "alias.sav");
    gh::SaveStore reader(Settings());
    EXPECT_EQ(reader.Load<Progress>("alias", "record")->level, 3);
}

// The store keeps the document it wrote; a file changed behind its back is read again.
TEST_F(SaveStoreTest, TheDocumentInMemoryFollowsTheFile) {
    Saved(1);
    gh::SaveStore other(Settings());
    other.Save<std::string>("ghvn", "name", "second store");
    EXPECT_EQ(store.Load<std::string>("ghvn", "name"), "second store");
    EXPECT_EQ(store.Load<Progress>("ghvn", "record")->level, 1);
    Saved(2);
    EXPECT_EQ(other.Load<Progress>("ghvn", "record")->level, 2);
    const std::string good = ReadBytes(store.FilePath("ghvn"));
    std::string bad = good;
    bad[bad.size() / 2] ^= 0x40;
    WriteBytes(store.FilePath("ghvn"), bad);  // the same size, in place
    EXPECT_THROW(store.Load<Progress>("ghvn", "record"), gh::SaveFileDamaged);
    WriteBytes(store.FilePath("ghvn"), good);
    EXPECT_EQ(store.Load<Progress>("ghvn", "record")->level, 2);
}

}  // namespace
