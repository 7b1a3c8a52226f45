// The rewarded videos: the result codes after a show, the hand-over 0.2 s after the end, no ready
// video, DEBUG, the 30-second reload, one video at a time and screens that are gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/framework/OxAudio.h"
#include "src/framework/OxMessageT.h"
#include "src/services/AdManager.h"
#include "src/state/GlobalData.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

class Screen : public gh::Component, public IRewardAdCallBack {
public:
    std::vector<std::string> calls;
    void WatchSuccess(int plf) override { calls.push_back("success " + std::to_string(plf)); }
    void WatchFailed(int opt, int errorCode, int plf) override {
        calls.push_back("failed " + std::to_string(opt) + " " + std::to_string(errorCode) + " " +
                        std::to_string(plf));
    }
};

class AdManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        GlobalData::DEBUG = false;
        bridge->answers.ready = true;
        ads = &AdManager::Instance();
        screen = gh::SceneObject::Create("Canvas_double")->AddComponent<Screen>();
    }
    void TearDown() override { GlobalData::DEBUG = false; }
    void Code(const char* c) {
        bridge->PostResult(c);
        Step();
    }
    int Count(const char* event) const {
        int n = 0;
        for (const std::string& e : Events()) n += e == event;
        return n;
    }

    AdManager* ads = nullptr;
    Screen* screen = nullptr;
};

TEST_F(AdManagerTest, CreationAsksForAVideoAndTakesTheBridgesCodes) {
    EXPECT_EQ(AdManager::instance, ads);
    EXPECT_EQ(ads->deviceModel, "testmodel x1");
    EXPECT_EQ(bridge->CountOf("loadRewardAd"), 1);
    int loaded = 0;
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        "ADLoaded",
        Oxbow::OxMessageT::MessageDelegate(screen, [&loaded](const std::string& t) { loaded += t == "yes"; }),
        Oxbow::DelegeteType::SINGULAR);
    Code("0");
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdManagerTest, ResultCodesEndEachVideoInOneCallbackAFifthOfASecondLater) {
    struct Case {
        std::vector<const char*> codes;
        std::string callback;
    };
    for (const Case& c : {Case{{"5", "1", "4"}, "success 0"}, Case{{"5", "4"}, "failed 2 0 0"},
                          Case{{"3"}, "failed 2 10000 0"}, Case{{"5", "4", "1"}, "failed 2 0 0"}}) {
        SCOPED_TRACE(c.callback);
        screen->calls.clear();
        ASSERT_TRUE(ads->ShowRewardAd(screen, "boost_x2reward"));
        EXPECT_EQ(bridge->ArgumentsOf("showRewardAd").back(), "boost_x2reward");
        EXPECT_FLOAT_EQ(Oxbow::OxAudio::SoundVolume(), 0.0f) << "silent while it plays";
        for (const char* code : c.codes) Code(code);
        StepSeconds(0.15f);
        EXPECT_TRUE(screen->calls.empty()) << "never inside the code, and not before 0.2 s";
        StepSeconds(0.1f);
        EXPECT_EQ(screen->calls, std::vector<std::string>{c.callback});
        EXPECT_FLOAT_EQ(Oxbow::OxAudio::SoundVolume(), 1.0f);
        StepSeconds(1.0f);
        EXPECT_EQ(screen->calls.size(), 1u);
    }
    EXPECT_EQ(Count("Reward_CallBack_Total"), 4);
    EXPECT_EQ(Count("GDTAd_Reward"), 1) << "the late reward code counts for nothing";
    EXPECT_EQ(Count("GDTAd_LoadError"), 1);
}

TEST_F(AdManagerTest, AnErrorOrARewardOfAnEarlierVideoNeverReachesTheNext) {
    ads->ShowRewardAd(screen, "bonus_offline");
    Code("3");
    StepSeconds(0.3f);
    Code("1");  // a stray reward while nothing shows
    screen->calls.clear();
    ads->ShowRewardAd(screen, "bonus_offline");
    Code("4");
    StepSeconds(0.3f);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"failed 2 0 0"});
}

TEST_F(AdManagerTest, WithNoVideoReadyTheRequestIsLoggedAndDropped) {
    bridge->answers.ready = false;
    gh::LogCapture log;
    EXPECT_FALSE(ads->ShowRewardAd(screen, "bonus_gold1"));
    EXPECT_TRUE(log.Has(gh::LogLevel::Error, "请先加载广告"));
    EXPECT_EQ(bridge->CountOf("showRewardAd"), 0);
    EXPECT_FLOAT_EQ(Oxbow::OxAudio::SoundVolume(), 1.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(AdManagerTest, ASecondShowWhileOneIsPendingIsRefusedAndKeepsTheFirstCaller) {
    auto* other = gh::SceneObject::Create("Canvas_recruit")->AddComponent<Screen>();
    ASSERT_TRUE(ads->ShowRewardAd(screen, "boost_manager"));
    gh::LogCapture log;
    EXPECT_FALSE(ads->ShowRewardAd(other, "boost_manager_item"));
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_EQ(bridge->CountOf("showRewardAd"), 1);
    Code("1");
    Code("4");
    StepSeconds(0.3f);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"success 0"});
    EXPECT_TRUE(other->calls.empty());
    EXPECT_TRUE(ads->ShowRewardAd(other, "boost_manager_item")) << "once the first has ended";
}

TEST_F(AdManagerTest, AScreenThatIsGoneIsNotCalled) {
    ads->ShowRewardAd(screen, "boost_shopbuff");
    gh::Object::Destroy(screen->gameObject());
    Code("1");
    Code("4");
    StepSeconds(0.3f);
    EXPECT_EQ(Count("Reward_CallBack_Total"), 1);
    EXPECT_FLOAT_EQ(Oxbow::OxAudio::SoundVolume(), 1.0f);
    EXPECT_FALSE(ads->isWaitAd);
}

TEST_F(AdManagerTest, WithDebugEveryShowSucceedsWithoutThePhoneSide) {
    GlobalData::DEBUG = true;
    bridge->answers.ready = false;
    bridge->ClearCalls();
    ASSERT_TRUE(ads->ShowRewardAd(screen, "bonus_diamond"));
    ads->LoadRewardAd();
    StepSeconds(0.15f);
    EXPECT_TRUE(screen->calls.empty());
    StepSeconds(0.1f);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"success 0"});
    EXPECT_EQ(bridge->CountOf("showRewardAd"), 0);
    EXPECT_EQ(bridge->CountOf("loadRewardAd"), 0);
    StepSeconds(40.0f);
    EXPECT_EQ(bridge->CountOf("loadRewardAd"), 0);
}

TEST_F(AdManagerTest, WithoutAReadyVideoItAsksAgainEveryThirtySeconds) {
    bridge->answers.ready = false;
    bridge->ClearCalls();
    StepSeconds(29.9f);
    EXPECT_EQ(bridge->CountOf("loadRewardAd"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(bridge->CountOf("loadRewardAd"), 1);
    StepSeconds(29.7f);
    EXPECT_EQ(bridge->CountOf("loadRewardAd"), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(bridge->CountOf("loadRewardAd"), 2);
    bridge->answers.ready = true;
    StepSeconds(60.0f);
    EXPECT_EQ(bridge->CountOf("loadRewardAd"), 2);
}

TEST_F(AdManagerTest, TheForwardersReachTheBridge) {
    EXPECT_EQ(AdManager::GetDeviceID(), "DEV-7f3a91");
    EXPECT_EQ(AdManager::AndroidGetImei(), "IMEI-860012");
    EXPECT_EQ(AdManager::GetOaid(), "OAID-1c2d3e");
    EXPECT_EQ(AdManager::AndroidGetAndroidID(), "AID-9e8f7a");
    EXPECT_EQ(AdManager::GetSign(), "SIG-ab12cd");
    EXPECT_EQ(AdManager::getChannel(), "huawei");
    gh::LogCapture log;
    EXPECT_EQ(AdManager::GETCodeId(), "POS-945");
    EXPECT_TRUE(log.Contains("初始化ttAd=POS-945"));
    AdManager::SendUmengEvent("x");
    EXPECT_EQ(Events().back(), "x");
}

}  // namespace
}  // namespace services_test
