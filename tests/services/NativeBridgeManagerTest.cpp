// The bridge calls, the way back in for the result codes, and the values ConfigManager asks of
// the bridge.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopNativeBridge.h"
#include "src/data/ConfigManager.h"
#include "src/services/NativeBridgeManager.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

using BridgeTest = ServicesTest;

TEST_F(BridgeTest, EachOperationCallsItsMethod) {
    struct Case {
        std::function<std::string()> call;
        const char* method;
        const char* answer;
    };
    const Case cases[] = {
        {NativeBridgeManager::getChannel, "getChannel", "huawei"},
        {NativeBridgeManager::GetDeviceID, "getDeviceID", "DEV-7f3a91"},
        {NativeBridgeManager::GetImei, "getImei", "IMEI-860012"},
        {NativeBridgeManager::GetOaid, "getOaid", "OAID-1c2d3e"},
        {NativeBridgeManager::GetAndroidID, "getAndroidID", "AID-9e8f7a"},
        {NativeBridgeManager::GetPositionID, "getPositionID", "POS-945"},
        {NativeBridgeManager::GetSign, "GetSign", "SIG-ab12cd"},
        {NativeBridgeManager::GetUa, "getUa", "Mozilla/5.0 Android-12"},
        {NativeBridgeManager::GetPackageNameForWVP, "getPackageNameForWVN", "com.gearhaven.test"},
        {AppDataManager::getChannel, "getChannel", "huawei"},
    };
    for (const Case& c : cases) {
        bridge->ClearCalls();
        EXPECT_EQ(c.call(), c.answer);
        ASSERT_EQ(bridge->Calls().size(), 1u);
        EXPECT_EQ(bridge->Calls()[0].name, c.method);
    }

    bridge->ClearCalls();
    bridge->answers.ready = true;
    bridge->answers.isDebug = true;
    EXPECT_TRUE(NativeBridgeManager::IsReady());
    EXPECT_TRUE(NativeBridgeManager::IsDebug());
    NativeBridgeManager::LoadRewardAd();
    NativeBridgeManager::ShowRewardAd("bonus_offline");
    NativeBridgeManager::SendUmengEvent("GDTAd_Reward");
    AppDataManager::SendUmengEvent("start_success");
    NativeBridgeManager::SendGuidEvent("1_guide_start");
    NativeBridgeManager::FinishLevelTovi("2");
    NativeBridgeManager::StartLevelTovi("3");
    std::vector<std::pair<std::string, std::string>> calls;
    for (const auto& call : bridge->Calls()) calls.emplace_back(call.name, call.argument);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::string>>{{"isReady", ""},
                                                                       {"IsDebug", ""},
                                                                       {"loadRewardAd", ""},
                                                                       {"showRewardAd", "bonus_offline"},
                                                                       {"sendUmengEvent", "GDTAd_Reward"},
                                                                       {"sendUmengEvent", "start_success"},
                                                                       {"SendGuidEvent", "1_guide_start"},
                                                                       {"FinishLevelTovi", "2"},
                                                                       {"StartLevelTovi", "3"}}));
}

// Records, from its Update, the codes that had arrived by then.
struct CodeWatcher : gh::Component {
    const std::vector<std::string>* codes = nullptr;
    std::vector<std::size_t> seenInUpdate;
    void Update() override { seenInUpdate.push_back(codes->size()); }
};

TEST_F(BridgeTest, ResultCodesReachTheEntryBeforeTheUpdates) {
    std::vector<std::string> codes;
    auto* watcher = gh::SceneObject::Create("watcher")->AddComponent<CodeWatcher>();
    watcher->codes = &codes;
    services->SetResultEntry([&](const std::string& code) { codes.push_back(code); });

    bridge->PostResult("0");
    bridge->PostResult("1");
    EXPECT_TRUE(codes.empty()) << "codes wait for the frame";
    Step();
    EXPECT_EQ(codes, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(watcher->seenInUpdate, std::vector<std::size_t>{2});
}

TEST_F(BridgeTest, WithoutAnEntryTheCodeIsLogged) {
    gh::LogCapture log;
    services->SetResultEntry([](const std::string&) {});
    services->SetResultEntry({});
    bridge->PostResult("4");
    Step();
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "NativeToGame 4"));
}

TEST_F(BridgeTest, ConfigManagerAsksTheBridgeOnFirstUse) {
    EXPECT_EQ(bridge->CountOf("getPackageNameForWVN"), 0);
    EXPECT_EQ(bridge->CountOf("getPositionID"), 0);
    EXPECT_EQ(ConfigManager::Pkg(), "com.gearhaven.test");
    EXPECT_EQ(ConfigManager::CodeId(), "POS-945");
    bridge->answers.packageName = "changed";
    EXPECT_EQ(ConfigManager::Pkg(), "com.gearhaven.test") << "asked once";
    EXPECT_EQ(bridge->CountOf("getPackageNameForWVN"), 1);
    EXPECT_EQ(bridge->CountOf("getPositionID"), 1);
}

TEST(BridgeWithoutServices, CallsAnswerEmptyAndLog) {
    gh::test::TestEngine env;
    gh::LogCapture log;
    EXPECT_EQ(NativeBridgeManager::GetDeviceID(), "");
    EXPECT_FALSE(NativeBridgeManager::IsReady());
    NativeBridgeManager::ShowRewardAd("bonus_offline");
    EXPECT_EQ(log.Count("NativeBridgeManager: no bridge"), 1);
}

TEST(DesktopBridgeInTheGame, VideoCodesArriveThroughTheEntry) {
    struct Case {
        gh::DesktopAdMode mode;
        std::vector<std::string> codes;
        bool readyAfterLoad;
    };
    const Case cases[] = {
        {gh::DesktopAdMode::Reward, {"0", "5", "1", "4"}, true},
        {gh::DesktopAdMode::Fail, {"0", "3"}, true},
        {gh::DesktopAdMode::NeverReady, {"3"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gh::EnumInfo<gh::DesktopAdMode>::ToString(c.mode));
        gh::test::TestEngine env;
        gh::DesktopNativeBridgeSettings settings;
        settings.adMode = c.mode;
        settings.loadSeconds = 0.5;
        settings.videoSeconds = 1.0;
        GameServices::Parts parts;
        parts.bridge = std::make_unique<gh::DesktopNativeBridge>(settings);
        parts.prefs = std::make_shared<gh::Prefs>(gh::Prefs::InMemory());
        GameServices& services = GameServices::Install(env.engine, std::move(parts));
        std::vector<std::string> codes;
        services.SetResultEntry([&](const std::string& code) { codes.push_back(code); });

        NativeBridgeManager::LoadRewardAd();
        env.StepSeconds(0.6f);
        EXPECT_EQ(NativeBridgeManager::IsReady(), c.readyAfterLoad);
        NativeBridgeManager::ShowRewardAd("boost_x2reward");
        env.StepSeconds(1.2f);
        EXPECT_EQ(codes, c.codes);
    }
}

}  // namespace
}  // namespace services_test
