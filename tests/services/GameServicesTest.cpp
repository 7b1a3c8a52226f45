// The server address setting, the desktop parts, and a default run that sends nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/WebClient.h"
#include "src/services/AppDataManager.h"
#include "src/services/GameServices.h"
#include "src/services/NativeBridgeManager.h"
#include "src/services/OxNetworkUtil.h"
#include "tests/engine/platform/EnvironmentGuard.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class PlayerFolder : public ::testing::Test {
protected:
    PlayerFolder() {
        gh::DataDir::Set(folder.Path());
        env.Set("GEARHAVEN_SERVER", std::nullopt);
        env.Set("GEARHAVEN_DESKTOP_ADS", std::nullopt);
    }
    ~PlayerFolder() override { gh::DataDir::Reset(); }

    void WriteConfig(const std::string& text) { std::ofstream(folder / "gearhaven.conf") << text; }

    gh::test::TempFolder folder;
    EnvironmentGuard env;
};

using ServerSetting = PlayerFolder;

TEST_F(ServerSetting, CommandLineThenEnvironmentThenFileThenEmpty) {
    EXPECT_EQ(GameServices::ServerAddressSetting(), "") << "nothing set: no server";

    WriteConfig("# report server\nserver = https://conf.example.test/api\n");
    EXPECT_EQ(GameServices::ServerAddressSetting(), "https://conf.example.test/api");

    env.Set("GEARHAVEN_SERVER", "https://env.example.test");
    EXPECT_EQ(GameServices::ServerAddressSetting(), "https://env.example.test");

    EXPECT_EQ(GameServices::ServerAddressSetting(" https://cli.example.test "), "https://cli.example.test");
    EXPECT_EQ(GameServices::ServerAddressSetting(""), "") << "an empty --server turns reports off";
}

TEST_F(ServerSetting, PlainHttpIsWarnedAboutWithoutTheAddress) {
    gh::LogCapture log;
    EXPECT_EQ(GameServices::ServerAddressSetting("http://user:secret@10.0.0.5:8080"),
              "http://user:secret@10.0.0.5:8080");
    EXPECT_TRUE(log.Contains("not https"));
    EXPECT_FALSE(log.Contains("secret"));
}

using DefaultRun = PlayerFolder;

TEST_F(DefaultRun, SendsNothingAndEveryRequestFailsAsANetworkError) {
    gh::test::TestEngine env;
    gh::LogCapture log;
    GameServices& services = GameServices::Install(
        env.engine, GameServices::Parts::ForDesktop(GameServices::ServerAddressSetting()));
    auto* web = dynamic_cast<gh::WebClient*>(&services.Web());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->Settings().serverAddress, "");

    OxNetworkUtil& net = OxNetworkUtil::Instance();
    net.PostAdConfig();
    net.PostStart(1);
    net.PostGame(true, false, false);
    net.PostAD(1, 1, 1, 0, "", 1);
    net.PostCostData(OxNetworkUtil::TYPE_GET, OxNetworkUtil::OPT_1);
    env.Step();

    EXPECT_EQ(web->PendingCount(), 0) << "every request ended in the next frame";
    EXPECT_FALSE(net.isStarting);
    EXPECT_FALSE(net.isStartSuccess);
    EXPECT_TRUE(log.Contains("DesktopBridge: event start_error"));
    EXPECT_TRUE(log.Contains("WebClient: no server address set, requests are not sent"));
    EXPECT_EQ(log.Count("No server address set"), 5);
    EXPECT_EQ(AppDataManager::Channel, "desktop");
    EXPECT_EQ(AppDataManager::UID.size(), 32u) << "the install id of this data folder";
    AppDataManager::Reset();
}

TEST_F(PlayerFolder, DesktopVideoSetting) {
    struct Case {
        std::optional<std::string> value;
        bool readyAfterLoad;
    };
    const Case cases[] = {{std::nullopt, true}, {"NeverReady", false}, {"Fail", true}, {"sometimes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("unset"));
        env.Set("GEARHAVEN_DESKTOP_ADS", c.value);
        gh::test::TestEngine engine;
        GameServices::Install(engine.engine, GameServices::Parts::ForDesktop(""));
        NativeBridgeManager::LoadRewardAd();
        engine.StepSeconds(1.5f);
        EXPECT_EQ(NativeBridgeManager::IsReady(), c.readyAfterLoad);
    }
}

TEST(GameServicesInstall, SecondInstallKeepsTheFirst) {
    gh::test::TestEngine env;
    GameServices& first = GameServices::Install(env.engine, {});
    gh::LogCapture log;
    GameServices& second = GameServices::Install(env.engine, {});
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(GameServices::Current(), &first);
    EXPECT_TRUE(log.Contains("already installed"));
}

}  // namespace
