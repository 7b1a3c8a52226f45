#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "tests/support/TempFolder.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Prefs, TextAndIntegerKeysSurviveARestart) {
    gh::test::TempFolder folder;
    const auto file = folder / "prefs.json";
    {
        gh::Prefs prefs(file);
        EXPECT_FALSE(prefs.HasKey("appInfo_uid"));
        EXPECT_EQ(prefs.GetString("appInfo_uid"), "");
        EXPECT_EQ(prefs.GetInt("activeDate", -1), -1);
        prefs.SetString("appInfo_uid", "0123abcd");
        prefs.SetInt("activeDate", 1);
        prefs.SetInt("activeDate_Time", 359);
        prefs.SetInt("min", INT32_MIN);
        prefs.SetString("text", "底盘 \"quoted\"");
    }
    gh::Prefs again(file);
    EXPECT_EQ(again.GetString("appInfo_uid"), "0123abcd");
    EXPECT_EQ(again.GetInt("activeDate"), 1);
    EXPECT_EQ(again.GetInt("activeDate_Time"), 359);
    EXPECT_EQ(again.GetInt("min"), INT32_MIN);
    EXPECT_EQ(again.GetString("text"), "底盘 \"quoted\"");
    // Another kind than stored gives the fallback; setting another kind replaces it.
    EXPECT_EQ(again.GetInt("appInfo_uid", 7), 7);
    EXPECT_EQ(again.GetString("activeDate", "none"), "none");
    again.SetString("activeDate", "2");
    again.DeleteKey("min");
    EXPECT_EQ(gh::Prefs(file).GetString("activeDate"), "2");
    EXPECT_FALSE(gh::Prefs(file).HasKey("min"));
    again.DeleteAll();
    EXPECT_FALSE(gh::Prefs(file).HasKey("appInfo_uid"));
    EXPECT_FALSE(std::filesystem::exists(gh::AtomicFile::TempPathOf(file)));
}

TEST(Prefs, DamagedFileIsKeptAsideAndStartsEmpty) {
    gh::test::TempFolder folder;
    const auto file = folder / "prefs.json";
    std::ofstream(file) << "{\"activeDate\": 3, ";
    gh::LogCapture log;
    gh::Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("activeDate"));
    EXPECT_TRUE(log.Contains("are damaged"));
    // Each damaged content is kept under its own name, so a second damage keeps the first copy.
    std::ofstream(file, std::ios::trunc) << "[1, 2";
    gh::Prefs again(file);
    std::vector<std::string> copies;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
        if (e.path().filename().string().starts_with("prefs.json.damaged-")) copies.push_back(ReadText(e.path()));
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::string>{"[1, 2", "{\"activeDate\": 3, "}));

    std::ofstream(file, std::ios::trunc) << R"({"a": 1.5, "b": 4294967296, "c": true, "d": 4})";
    gh::Prefs mixed(file);
    EXPECT_FALSE(mixed.HasKey("a"));
    EXPECT_FALSE(mixed.HasKey("b"));
    EXPECT_FALSE(mixed.HasKey("c"));
    EXPECT_EQ(mixed.GetInt("d"), 4);
}

TEST(Prefs, InMemoryNeverWritesAndDefaultFollowsTheDataFolder) {
    gh::test::TempFolder folder;
    gh::Prefs memory = gh::Prefs::InMemory();
    memory.SetInt("activeDate", 2);
    EXPECT_EQ(memory.GetInt("activeDate"), 2);
    EXPECT_TRUE(memory.File().empty());

    gh::DataDir::Set(folder / "one");
    gh::Prefs::Default().SetInt("activeDate", 5);
    EXPECT_TRUE(std::filesystem::exists(folder / "one" / "prefs.json"));
    gh::DataDir::Set(folder / "two");
    EXPECT_FALSE(gh::Prefs::Default().HasKey("activeDate"));
    gh::DataDir::Set(folder / "one");
    EXPECT_EQ(gh::Prefs::Default().GetInt("activeDate"), 5);
    gh::DataDir::Reset();
}

}  // namespace

TEST(Prefs, ABatchWritesOnceWhenItCloses) {
    gh::test::TempFolder folder;
    const auto file = folder / "prefs.json";
    gh::Prefs prefs(file);
    {
        gh::Prefs::Batch batch(prefs);
        prefs.SetString("appInfo_uid", "u1");
        {
            gh::Prefs::Batch inner(prefs);
            prefs.SetInt("activeDate", 1);
        }
        prefs.SetInt("activeDateTime", 300);
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written while a batch is open";
        EXPECT_EQ(prefs.GetInt("activeDate"), 1) << "but every change reads back at once";
    }
    gh::Prefs read(file);
    EXPECT_EQ(read.GetString("appInfo_uid"), "u1");
    EXPECT_EQ(read.GetInt("activeDateTime"), 300);
    const auto written = std::filesystem::last_write_time(file);
    { gh::Prefs::Batch unchanged(prefs); }
    EXPECT_EQ(std::filesystem::last_write_time(file), written) << "a batch without changes writes nothing";
}

TEST(Prefs, ASettingsFileThatIsNoRegularFileOrTooLargeIsNotRead) {
    gh::test::TempFolder folder;
    const auto file = folder / "prefs.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    gh::LogCapture log;
    gh::Prefs fifo(file);  // would block forever if opened for reading as it is
    EXPECT_FALSE(fifo.HasKey("activeDate"));
    EXPECT_TRUE(log.Contains("not a regular file"));
    std::filesystem::remove(file);

    std::filesystem::create_symlink("/dev/zero", file);
    gh::Prefs zero(file);
    EXPECT_FALSE(zero.HasKey("activeDate"));
    std::filesystem::remove(file);

    std::string big = "{\"a\": \"" + std::string(gh::Prefs::kMaxFileBytes, 'x') + "\"}";
    std::ofstream(file) << big;
    gh::Prefs large(file);
    EXPECT_FALSE(large.HasKey("a"));
    EXPECT_TRUE(log.Contains("are damaged"));
}
