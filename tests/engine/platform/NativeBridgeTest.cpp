#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopNativeBridge.h"
#include "engine/platform/FakeNativeBridge.h"

using namespace gh;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Collects the result codes as the game's entry would receive them.
struct CodeLog {
    std::vector<std::string> codes;
    void Attach(NativeBridge& bridge) {
        bridge.SetResultHandler([this](const std::string& code) { codes.push_back(code); });
    }
};

void RunFor(NativeBridge& bridge, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) bridge.Pump(kFrame);
}

DesktopNativeBridgeSettings QuickSettings(DesktopAdMode mode = DesktopAdMode::Reward) {
    DesktopNativeBridgeSettings s;
    s.adMode = mode;
    s.loadSeconds = 0.5;
    s.videoSeconds = 1.0;
    return s;
}

}  // namespace

TEST(DesktopNativeBridge, VideoPlaysAsShownRewardClosed) {
    DesktopNativeBridge bridge(QuickSettings());
    CodeLog got;
    got.Attach(bridge);

    EXPECT_FALSE(bridge.IsReady());
    bridge.LoadRewardAd();
    RunFor(bridge, 0.4);
    EXPECT_FALSE(bridge.IsReady()) << "ready only a moment after the load";
    RunFor(bridge, 0.2);
    EXPECT_TRUE(bridge.IsReady());
    EXPECT_EQ(got.codes, (std::vector<std::string>{"0"}));

    bridge.LoadRewardAd();  // already loaded: no second "0"
    bridge.ShowRewardAd("boost_x2reward");
    EXPECT_FALSE(bridge.IsReady()) << "the shown video is used up";
    EXPECT_EQ(got.codes.size(), 1u) << "codes never arrive inside the show call";

    bridge.Pump(kFrame);
    EXPECT_EQ(got.codes, (std::vector<std::string>{"0", "5"}));
    RunFor(bridge, 0.9);
    EXPECT_EQ(got.codes.size(), 2u);
    RunFor(bridge, 0.2);
    EXPECT_EQ(got.codes, (std::vector<std::string>{"0", "5", "1", "4"}));

    // After the close the game asks for the next video, which is ready a moment later.
    bridge.LoadRewardAd();
    RunFor(bridge, 0.6);
    EXPECT_TRUE(bridge.IsReady());
    EXPECT_EQ(got.codes.back(), "0");
}

TEST(DesktopNativeBridge, FailSettingEndsTheVideoInAnError) {
    DesktopNativeBridge bridge(QuickSettings(DesktopAdMode::Fail));
    CodeLog got;
    got.Attach(bridge);
    bridge.LoadRewardAd();
    RunFor(bridge, 0.6);
    ASSERT_TRUE(bridge.IsReady());
    bridge.ShowRewardAd("bonus_offline");
    RunFor(bridge, 3.0);
    EXPECT_EQ(got.codes, (std::vector<std::string>{"0", "3"}));
    EXPECT_FALSE(bridge.IsReady());
}

TEST(DesktopNativeBridge, NeverReadySettingKeepsVideosAway) {
    DesktopNativeBridge bridge(QuickSettings(DesktopAdMode::NeverReady));
    CodeLog got;
    got.Attach(bridge);
    for (int i = 0; i < 3; ++i) {
        bridge.LoadRewardAd();
        RunFor(bridge, 2.0);
    }
    EXPECT_FALSE(bridge.IsReady());
    EXPECT_TRUE(got.codes.empty());
}

TEST(DesktopNativeBridge, ShowWithoutVideoReportsAnError) {
    DesktopNativeBridge bridge(QuickSettings());
    CodeLog got;
    got.Attach(bridge);
    LogCapture log;
    bridge.ShowRewardAd("boost_shopbuff");
    bridge.Pump(kFrame);
    EXPECT_EQ(got.codes, (std::vector<std::string>{"3"}));
    EXPECT_TRUE(log.Contains("none loaded"));
}

TEST(DesktopNativeBridge, AnswersConfiguredIdentifiersAndNeverLogsThem) {
    DesktopNativeBridgeSettings s = QuickSettings();
    s.channel = "chan-x";
    s.deviceId = "DEV-7f3a9c";
    s.imei = "IMEI-861234567890123";
    s.oaid = "OAID-abcdef";
    s.androidId = "AID-0011223344";
    s.positionId = "POS-42";
    s.sign = "SIG-deadbeef";
    s.userAgent = "UA-test";
    s.packageName = "pkg.test";
    s.isDebug = true;
    DesktopNativeBridge bridge(s);
    CodeLog got;
    got.Attach(bridge);

    LogCapture log;
    EXPECT_EQ(bridge.GetChannel(), "chan-x");
    EXPECT_EQ(bridge.GetDeviceId(), s.deviceId);
    EXPECT_EQ(bridge.GetImei(), s.imei);
    EXPECT_EQ(bridge.GetOaid(), s.oaid);
    EXPECT_EQ(bridge.GetAndroidId(), s.androidId);
    EXPECT_EQ(bridge.GetPositionId(), s.positionId);
    EXPECT_EQ(bridge.GetSign(), s.sign);
    EXPECT_EQ(bridge.GetUserAgent(), "UA-test");
    EXPECT_EQ(bridge.GetPackageName(), "pkg.test");
    EXPECT_TRUE(bridge.IsDebug());

    bridge.SendAnalyticsEvent("start_success");
    bridge.SendGuideEvent("1_guide_start");
    bridge.FinishLevel("2");
    bridge.StartLevel("3");
    bridge.LoadRewardAd();
    RunFor(bridge, 0.6);
    bridge.ShowRewardAd("boost_manager");
    RunFor(bridge, 1.5);

    EXPECT_TRUE(log.Has(LogLevel::Info, "DesktopBridge: event start_success"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "DesktopBridge: guide event 1_guide_start"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "DesktopBridge: level finish 2"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "DesktopBridge: level start 3"));
    for (const auto& id : {s.deviceId, s.imei, s.oaid, s.androidId, s.sign})
        EXPECT_EQ(log.Count(id), 0) << id;
}

TEST(NativeBridge, CodesFromAnyThreadArriveInOrderAtThePump) {
    FakeNativeBridge bridge;
    std::vector<std::string> got;
    bridge.SetResultHandler([&](const std::string& code) {
        got.push_back(code);
        if (code == "4") bridge.PostResult("0");  // posted during delivery: next pump
    });
    std::thread phone([&] {
        bridge.PostResult("5");
        bridge.PostResult("1");
        bridge.PostResult("4");
    });
    phone.join();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(bridge.Pump(kFrame), 3);
    EXPECT_EQ(got, (std::vector<std::string>{"5", "1", "4"}));
    EXPECT_EQ(bridge.Pump(kFrame), 1);
    EXPECT_EQ(got.back(), "0");
    EXPECT_EQ(bridge.Pump(kFrame), 0);
}

TEST(FakeNativeBridge, RecordsCallsByPhoneMethodName) {
    FakeNativeBridge bridge;
    bridge.answers.channel = "c1";
    bridge.answers.ready = true;
    EXPECT_EQ(bridge.GetChannel(), "c1");
    EXPECT_TRUE(bridge.IsReady());
    bridge.LoadRewardAd();
    bridge.ShowRewardAd("bonus_gold1");
    bridge.SendAnalyticsEvent("GDTAd_Reward");
    bridge.SendAnalyticsEvent("Reward_CallBack_Total");
    bridge.SendGuideEvent("map2_unlock");
    bridge.FinishLevel("1");
    bridge.StartLevel("2");

    EXPECT_EQ(bridge.CountOf("getChannel"), 1);
    EXPECT_EQ(bridge.CountOf("isReady"), 1);
    EXPECT_EQ(bridge.CountOf("loadRewardAd"), 1);
    EXPECT_EQ(bridge.ArgumentsOf("showRewardAd"), (std::vector<std::string>{"bonus_gold1"}));
    EXPECT_EQ(bridge.ArgumentsOf("sendUmengEvent"),
              (std::vector<std::string>{"GDTAd_Reward", "Reward_CallBack_Total"}));
    EXPECT_EQ(bridge.ArgumentsOf("SendGuidEvent"), (std::vector<std::string>{"map2_unlock"}));
    EXPECT_EQ(bridge.ArgumentsOf("FinishLevelTovi"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(bridge.ArgumentsOf("StartLevelTovi"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(bridge.Calls().size(), 9u);
}
