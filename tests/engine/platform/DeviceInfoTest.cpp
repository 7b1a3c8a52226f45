#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "tests/support/TempFolder.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool IsHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceInfo, InstallIdIsMadeOnceAndKept) {
    gh::test::TempFolder folder;
    gh::LogCapture log;
    const std::string id = gh::DeviceInfo::UniqueId(folder / "a");
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(gh::DeviceInfo::UniqueId(folder / "a"), id);
    EXPECT_EQ(ReadText(folder / "a" / "install-id"), id + "\n");

    // Another installation gets another id; a stored id is taken as it is.
    EXPECT_NE(gh::DeviceInfo::UniqueId(folder / "b"), id);
    std::filesystem::create_directories(folder / "c");
    std::ofstream(folder / "c" / "install-id") << "00112233445566778899aabbccddeeff\n";
    EXPECT_EQ(gh::DeviceInfo::UniqueId(folder / "c"), "00112233445566778899aabbccddeeff");
    // A broken file is replaced.
    std::filesystem::create_directories(folder / "d");
    std::ofstream(folder / "d" / "install-id") << "not an id";
    const std::string fresh = gh::DeviceInfo::UniqueId(folder / "d");
    EXPECT_TRUE(IsHexId(fresh));
    EXPECT_EQ(ReadText(folder / "d" / "install-id"), fresh + "\n");
    for (const auto& [level, line] : log.Lines()) EXPECT_EQ(line.find(id), std::string::npos);
}

TEST(DeviceInfo, DescribesTheMachineAndTheApp) {
    EXPECT_FALSE(gh::DeviceInfo::Model().empty());
    EXPECT_NE(gh::DeviceInfo::OperatingSystem().find("Linux"), std::string::npos);
    EXPECT_EQ(gh::DeviceInfo::AppVersion(), GH_APP_VERSION);
    EXPECT_FALSE(gh::DeviceInfo::AppVersion().empty());
}

}  // namespace
