// The server's offer values: the request bodies, the 1-second limit, and every way a request
// ends: a value, -1 for no value, checked and floored cooldowns. And a video on the desktop
// stand-in rewarding exactly once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/DesktopNativeBridge.h"
#include "src/data/ConfigManager.h"
#include "src/services/AdManager.h"
#include "src/services/OxNetworkUtil.h"
#include "src/services/PostDataAd.h"
#include "src/state/GlobalData.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

class FixedValues final : public IAdReward {
public:
    double stayAdTime() override { return 7.0; }
    double profitPerSecond() override { return 12.5; }
    double diamond() override { return 1.0; }
    double aiCount() override { return -1.0; }
};

class AdValuesTest : public ServicesTest {
protected:
    void SetUp() override {
        ConfigManager::AdCD = 0.0f;
        ConfigManager::AdReward = 0.0;
        ConfigManager::OpenAdWindowTimestamp = 0;
        ConfigManager::CloseAdWindowTimestamp = 0;
        ConfigManager::StayAdTime = 0;
        client = &OxNetworkUtil::Instance();
    }
    double Reward(gh::WebResponse answer) {
        web->ClearScript();
        web->AnswerPost(std::string(PostDataAdReward::kPath), std::move(answer));
        double got = 99.0;
        int calls = 0;
        client->PostAdReward(2, {3}, values, [&](double v) {
            got = v;
            ++calls;
        });
        StepSeconds(0.1f);
        EXPECT_EQ(calls, 1) << "the caller is always answered, once";
        return got;
    }
    float Cooldown(gh::WebResponse answer) {
        web->ClearScript();
        web->AnswerPost(std::string(PostDataAdCD::kPath), std::move(answer));
        float got = 99.0f;
        int calls = 0;
        client->PostAdCD(1, 2, [&](float v) {
            got = v;
            ++calls;
        });
        StepSeconds(0.1f);
        EXPECT_EQ(calls, 1);
        return got;
    }
    static gh::WebResponse Ok(const std::string& text) { return gh::FakeWebClient::Reply(200, text); }

    OxNetworkUtil* client = nullptr;
    FixedValues values;
};

TEST_F(AdValuesTest, TheRewardBodyListsTheKeysValuesThenTheCommonMembers) {
    Reward(Ok(R"({"busCode":0,"busMsg":"ok","data":{"value":4200.5}})"));
    auto sent = web->RequestsTo(std::string(PostDataAdReward::kPath));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].timeout.count(), 1000);
    EXPECT_EQ(sent[0].body,
              R"({"loc":2,"paramList":[{"key":"profitPerSecond","value":12.5}],"sceneId":)" +
                  std::to_string(ConfigManager::sceneId()) + R"(,"pkg":")" + ConfigManager::Pkg() +
                  R"(","chn":"huawei","ver":"1.0.0","dev":"TestModel X1","os":"TestOS 12","uid":")" +
                  kDeviceUid + R"("})");
    EXPECT_NE(ConfigManager::OpenAdWindowTimestamp, 0);
}

TEST_F(AdValuesTest, TheCooldownBodyCarriesTheWindowsTimeAndTheAnswer) {
    ConfigManager::OpenAdWindowTimestamp = OxNetworkUtil::GetTimeStamp(true) - 12;
    EXPECT_FLOAT_EQ(Cooldown(Ok(R"({"busCode":0,"busMsg":"","data":{"time":90}})")), 90.0f);
    EXPECT_FLOAT_EQ(ConfigManager::AdCD, 90.0f);
    gh::Json body = LastBody(std::string(PostDataAdCD::kPath));
    EXPECT_EQ(body["stayTime"], 12);
    EXPECT_EQ(body["loc"], 1);
    EXPECT_EQ(body["type"], 2);
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"loc", "type", "stayTime", "sceneId", "pkg", "chn", "ver",
                                              "dev", "os", "uid"}));
}

TEST_F(AdValuesTest, WithoutAnOpenStampTheWindowStayedNoTime) {
    Cooldown(Ok(R"({"busCode":0,"data":{"time":120}})"));
    EXPECT_EQ(ConfigManager::StayAdTime, 0);
    EXPECT_EQ(LastBody(std::string(PostDataAdCD::kPath))["stayTime"], 0);
}

TEST_F(AdValuesTest, EveryRequestWithoutAUsableAnswerGivesMinusOne) {
    struct Case {
        const char* what;
        gh::WebResponse answer;
    };
    const Case cases[] = {
        {"unreachable", gh::FakeWebClient::NetworkFailure()},
        {"timed out", gh::FakeWebClient::NetworkFailure(true)},
        {"server error", gh::FakeWebClient::Reply(500, "oops")},
        {"no content", gh::FakeWebClient::Reply(204)},
        {"empty body", Ok("")},
        {"not JSON", Ok("<html>")},
        {"busCode 5", Ok(R"({"busCode":5,"busMsg":"no","data":{"value":3,"time":3}})")},
        {"negative", Ok(R"({"busCode":0,"data":{"value":-4,"time":-4}})")},
        {"absurd", Ok(R"({"busCode":0,"data":{"value":1e300,"time":1e300}})")},
        {"not a number", Ok(R"({"busCode":0,"data":{"value":"NaN","time":"NaN"}})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(Reward(c.answer), -1.0);
        EXPECT_DOUBLE_EQ(ConfigManager::AdReward, -1.0);
        EXPECT_FLOAT_EQ(Cooldown(c.answer), -1.0f);
        EXPECT_FLOAT_EQ(ConfigManager::AdCD, -1.0f);
    }
}

TEST_F(AdValuesTest, ARewardIsTakenAsSentAndATinyCooldownIsRaised) {
    EXPECT_DOUBLE_EQ(Reward(Ok(R"({"busCode":0,"data":{"value":0}})")), 0.0);
    EXPECT_DOUBLE_EQ(Reward(Ok(R"({"busCode":0,"data":{"value":118}})")), 118.0);
    EXPECT_FLOAT_EQ(Cooldown(Ok(R"({"busCode":0,"data":{"time":0}})")), PostDataAdCD::kMinCooldown);
    EXPECT_FLOAT_EQ(Cooldown(Ok(R"({"busCode":0,"data":{"time":0.001}})")), PostDataAdCD::kMinCooldown);
}

TEST_F(AdValuesTest, WithNoServerEveryOfferIsAnsweredAtOnceWithNoValue) {
    // The scripted client answers an unscripted request as a network failure, as the real
    // client does with no server address.
    double reward = 0.0;
    float cd = 0.0f;
    client->PostAdReward(1, {1}, [&](double v) { reward = v; });
    client->PostAdCD(1, 1, [&](float v) { cd = v; });
    Step();
    Step();
    EXPECT_DOUBLE_EQ(reward, -1.0);
    EXPECT_FLOAT_EQ(cd, -1.0f);
}

class Watcher : public gh::Component, public IRewardAdCallBack {
public:
    int success = 0, failed = 0;
    void WatchSuccess(int) override { ++success; }
    void WatchFailed(int, int, int) override { ++failed; }
};

TEST(DesktopVideo, ARequestedVideoRewardsExactlyOnce) {
    gh::test::TestEngine env;
    GameServices::Parts parts;
    parts.web = std::make_unique<gh::FakeWebClient>();
    parts.bridge = std::make_unique<gh::DesktopNativeBridge>();
    parts.prefs = std::make_shared<gh::Prefs>(gh::Prefs::InMemory());
    parts.device = {"Desk", "Linux", "uid", "1.0.0"};
    GameServices::Install(env.engine, std::move(parts));
    GlobalData::DEBUG = false;
    AdManager& ads = AdManager::Instance();
    auto* watcher = gh::SceneObject::Create("Screen")->AddComponent<Watcher>();
    env.StepSeconds(1.5f);  // the stand-in has a video ready a second after the load request
    ASSERT_TRUE(ads.isRewardLoaded());
    ASSERT_TRUE(ads.ShowRewardAd(watcher, "boost_x2reward"));
    env.StepSeconds(10.0f);
    EXPECT_EQ(watcher->success, 1);
    EXPECT_EQ(watcher->failed, 0);
    EXPECT_FALSE(ads.isWaitAd);
}

}  // namespace
}  // namespace services_test
