// The online advertisement parameters and what they set in AppDataManager.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

using gh::FakeWebClient;

constexpr const char* kPath = "/analyze/online/param?pkg=haven&chn=ANDROID&ver=all";
const std::string kInitialTips = "今日广告次数已达上限,明天再来吧";
const std::string kInitialTip = "今日广告次数已达上限";

class AdConfigTest : public ServicesTest {
protected:
    AdConfigTest() : net(OxNetworkUtil::Instance()) {}

    void Fetch(const gh::WebResponse& reply) {
        web->ClearScript();
        web->AnswerGet(kPath, reply);
        net.PostAdConfig();
        Step();
    }
    static gh::WebResponse Params(const std::string& param) {
        return FakeWebClient::Reply(200, R"({"busCode":0,"busMsg":"ok","param":)" + param + "}");
    }

    OxNetworkUtil& net;
};

TEST_F(AdConfigTest, AsksWithAGetAndNoBody) {
    net.PostAdConfig();
    ASSERT_EQ(web->Requests().size(), 1u);
    EXPECT_EQ(web->Requests()[0].method, gh::WebMethod::Get);
    EXPECT_EQ(web->Requests()[0].path, kPath);
    EXPECT_TRUE(web->Requests()[0].body.empty());
    EXPECT_EQ(web->Requests()[0].timeout, std::chrono::seconds(30));
}

TEST_F(AdConfigTest, ReplySetsEveryParameter) {
    gh::LogCapture log;
    Fetch(Params(R"({"banner":"休息一下,明天见","check":1,"nativeAds":"300","time1":5,"time2":6,)"
                 R"("video":"50,30,20","scene":"12"})"));
    EXPECT_EQ(AppDataManager::RATE, "50,30,20");
    EXPECT_EQ(AppDataManager::TOTAL_GDT_SHOW_COUNT, 300);
    EXPECT_EQ(AppDataManager::TIPS, "休息一下,明天见");
    EXPECT_TRUE(AppDataManager::TIP == "休息一下" || AppDataManager::TIP == "明天见") << AppDataManager::TIP;
    EXPECT_EQ(AppDataManager::LastFacilityID01, 12);
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "RATE=50,30,20 TOTAL_GDT_SHOW_COUNT=300"));
}

TEST_F(AdConfigTest, EmptyBannerKeepsTheTipsAndDrawsFromThem) {
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        Fetch(Params(R"({"banner":"","nativeAds":"","video":"","scene":""})"));
        EXPECT_EQ(AppDataManager::TIPS, kInitialTips);
        drawn.insert(AppDataManager::TIP);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{kInitialTip, "明天再来吧"})) << "both halves, with equal chances";
    EXPECT_EQ(AppDataManager::RATE, "70,30,10");
    EXPECT_EQ(AppDataManager::TOTAL_GDT_SHOW_COUNT, 500);
    EXPECT_EQ(AppDataManager::LastFacilityID01, 20);
}

TEST_F(AdConfigTest, IntegerParameters) {
    struct Case {
        const char* text;
        bool good;
        int value;
    };
    const Case cases[] = {
        {"42", true, 42},
        {" 42 ", true, 42},
        {"+42", true, 42},
        {"-7", true, -7},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"4x", false, 0},
        {"4.0", false, 0},
        {"--4", false, 0},
        {"+-4", false, 0},
        {" ", false, 0},
        {"0x10", false, 0},
        {"四", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AppDataManager::Reset();
        Fetch(Params(std::string(R"({"nativeAds":")") + c.text + R"(","video":"1,2,3"})"));
        EXPECT_EQ(AppDataManager::RATE, "1,2,3") << "taken before the integer";
        EXPECT_EQ(AppDataManager::TOTAL_GDT_SHOW_COUNT, c.good ? c.value : 500);

        AppDataManager::Reset();
        Fetch(Params(std::string(R"({"scene":")") + c.text + R"("})"));
        EXPECT_EQ(AppDataManager::LastFacilityID01, c.good ? c.value : 20);
    }
}

TEST_F(AdConfigTest, BadIntegerEndsTheHandlingOfThatReply) {
    gh::LogCapture log;
    Fetch(Params(R"({"banner":"a,b","nativeAds":"many","video":"9,9,9","scene":"3"})"));
    EXPECT_EQ(AppDataManager::RATE, "9,9,9");
    EXPECT_EQ(AppDataManager::TOTAL_GDT_SHOW_COUNT, 500);
    EXPECT_EQ(AppDataManager::TIPS, kInitialTips);
    EXPECT_EQ(AppDataManager::TIP, kInitialTip);
    EXPECT_EQ(AppDataManager::LastFacilityID01, 20);
    EXPECT_TRUE(log.Contains("nativeAds 'many' is not an integer"));
    EXPECT_FALSE(log.Contains("RATE="));

    AppDataManager::Reset();
    Fetch(Params(R"({"banner":"a,b","nativeAds":"8","video":"9,9,9","scene":"third"})"));
    EXPECT_EQ(AppDataManager::TOTAL_GDT_SHOW_COUNT, 8);
    EXPECT_EQ(AppDataManager::TIPS, "a,b");
    EXPECT_EQ(AppDataManager::TIP, kInitialTip) << "drawn only after the integers";
    EXPECT_EQ(AppDataManager::LastFacilityID01, 20);
}

TEST_F(AdConfigTest, RepliesThatChangeNothing) {
    const gh::WebResponse replies[] = {
        FakeWebClient::NetworkFailure(),
        FakeWebClient::NetworkFailure(true),
        FakeWebClient::Reply(500, R"({"param":{"video":"1"}})"),
        FakeWebClient::Reply(204, R"({"param":{"video":"1"}})"),
        FakeWebClient::Reply(200, ""),
        FakeWebClient::Reply(200, "not json"),
        FakeWebClient::Reply(200, R"(["param"])"),
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.text);
        Fetch(reply);
        EXPECT_EQ(AppDataManager::RATE, "70,30,10");
        EXPECT_EQ(AppDataManager::TOTAL_GDT_SHOW_COUNT, 500);
        EXPECT_EQ(AppDataManager::TIPS, kInitialTips);
        EXPECT_EQ(AppDataManager::TIP, kInitialTip);
        EXPECT_EQ(AppDataManager::LastFacilityID01, 20);
    }
}

}  // namespace
}  // namespace services_test
