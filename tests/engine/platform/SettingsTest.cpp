// The data folder, the configuration file and the save password setting.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/ConfigFile.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/DebugSetting.h"
#include "engine/platform/SaveSettings.h"
#include "engine/platform/SaveStore.h"
#include "tests/engine/platform/EnvironmentGuard.h"
#include "tests/support/TempFolder.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { gh::DataDir::Set(folder.Path()); }
    void TearDown() override { gh::DataDir::Reset(); }
    void WriteConfig(const std::string& text) { std::ofstream(folder / "gearhaven.conf") << text; }

    gh::test::TempFolder folder;
    EnvironmentGuard env;
};

TEST_F(SettingsTest, DataFolderFollowsXdgThenHomeUnlessSet) {
    gh::DataDir::Reset();
    env.Set("XDG_DATA_HOME", "/srv/xdg");
    env.Set("HOME", "/home/player");
    EXPECT_EQ(gh::DataDir::Path(), "/srv/xdg/gearhaven");
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(gh::DataDir::Path(), "/home/player/.local/share/gearhaven");
    env.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(gh::DataDir::Path(), "/home/player/.local/share/gearhaven");
    gh::DataDir::Set("/tmp/elsewhere");
    EXPECT_EQ(gh::DataDir::Path(), "/tmp/elsewhere");
}

TEST_F(SettingsTest, ConfigFileLinesCommentsAndBadLines) {
    gh::LogCapture log;
    gh::ConfigFile config = gh::ConfigFile::Parse(
        "# comment\n  server = https://example.invalid/x?a=b \n\nsave_password=first\nsave_password = last\n"
        "this line is the secret\n= nokey\n",
        "gearhaven.conf");
    EXPECT_EQ(config.Get("server"), "https://example.invalid/x?a=b");
    EXPECT_EQ(config.Get("save_password"), "last");
    EXPECT_FALSE(config.Get("missing").has_value());
    EXPECT_TRUE(log.Contains("gearhaven.conf: line 6 is not 'key = value'"));
    EXPECT_TRUE(log.Contains("gearhaven.conf: line 7 is not 'key = value'"));
    EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(SettingsTest, PasswordComesFromEnvironmentThenFileThenDefault) {
    env.Set("GEARHAVEN_SAVE_PASSWORD", std::nullopt);
    EXPECT_EQ(gh::SavePasswordSetting(), gh::kDefaultSavePassword);
    WriteConfig("save_password = from the file\n");
    EXPECT_EQ(gh::SavePasswordSetting(), "from the file");
    env.Set("GEARHAVEN_SAVE_PASSWORD", "");  // empty counts as unset
    EXPECT_EQ(gh::SavePasswordSetting(), "from the file");
    env.Set("GEARHAVEN_SAVE_PASSWORD", "from the environment");
    EXPECT_EQ(gh::SavePasswordSetting(), "from the environment");

    gh::SaveSettings settings = gh::SaveSettings::FromSettings();
    EXPECT_EQ(settings.folder, folder.Path());
    EXPECT_EQ(settings.password, "from the environment");
}

TEST_F(SettingsTest, FilesWrittenWithOnePasswordNeedTheSame) {
    gh::LogCapture log;
    env.Set("GEARHAVEN_SAVE_PASSWORD", "first secret");
    gh::SaveStore(gh::SaveSettings::FromSettings()).Save<std::int32_t>("ghvn", "n", 3);
    EXPECT_EQ(*gh::SaveStore(gh::SaveSettings::FromSettings()).Load<std::int32_t>("ghvn", "n"), 3);
    env.Set("GEARHAVEN_SAVE_PASSWORD", "second secret");
    EXPECT_THROW(gh::SaveStore(gh::SaveSettings::FromSettings()).Load<std::int32_t>("ghvn", "n"),
                 gh::SaveFileDamaged);
    EXPECT_FALSE(log.Contains("secret"));
}


TEST_F(SettingsTest, DebugSwitchIsOffUnlessTheEnvironmentOrTheFileTurnsItOn) {
    struct Case {
        std::optional<std::string> variable;
        std::string file;
        bool on;
    };
    const Case cases[] = {
        {std::nullopt, "", false},          {std::nullopt, "debug = 1\n", true},
        {std::nullopt, "debug = On\n", true}, {std::nullopt, "debug = 0\n", false},
        {"yes", "debug = 0\n", true},        {"false", "debug = 1\n", false},
        {"", "debug = true\n", true},        {"2", "", false},
    };
    for (const Case& c : cases) {
        env.Set("GEARHAVEN_DEBUG", c.variable);
        WriteConfig(c.file);
        gh::DebugSetting::Set(std::nullopt);
        EXPECT_EQ(gh::DebugSetting::Enabled(), c.on) << c.variable.value_or("(unset)") << " / " << c.file;
    }
    gh::DebugSetting::Set(true);
    EXPECT_TRUE(gh::DebugSetting::Enabled());
    gh::DebugSetting::Set(std::nullopt);
}

TEST(Clipboard, KeepsTextInMemoryUntilABackendIsInstalled) {
    gh::Clipboard::Install(nullptr);
    EXPECT_EQ(gh::Clipboard::GetText(), "");
    gh::Clipboard::SetText("兑换码 GH-42");
    EXPECT_EQ(gh::Clipboard::GetText(), "兑换码 GH-42");

    struct Recording final : gh::ClipboardBackend {
        std::string* seen;
        explicit Recording(std::string* s) : seen(s) {}
        void SetText(const std::string& t) override { *seen = t; }
        std::string GetText() override { return "from the desktop"; }
    };
    std::string seen;
    gh::Clipboard::Install(std::make_unique<Recording>(&seen));
    gh::Clipboard::SetText("copied");
    EXPECT_EQ(seen, "copied");
    EXPECT_EQ(gh::Clipboard::GetText(), "from the desktop");
    gh::Clipboard::Install(nullptr);
    EXPECT_EQ(gh::Clipboard::GetText(), "");
}

}  // namespace
