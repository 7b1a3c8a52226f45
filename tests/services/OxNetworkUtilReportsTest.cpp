// The reports: what each sends, where, and what its reply changes.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ShortHash.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

using gh::FakeWebClient;

class ReportsTest : public ServicesTest {
protected:
    ReportsTest() : net(OxNetworkUtil::Instance()) { bridge->ClearCalls(); }
    OxNetworkUtil& net;
};

TEST_F(ReportsTest, StartReportBody) {
    net.PostStart(2);
    ASSERT_EQ(web->Requests().size(), 1u);
    const gh::WebRequestInfo& sent = web->Requests()[0];
    EXPECT_EQ(sent.method, gh::WebMethod::Post);
    EXPECT_EQ(sent.path, "/report/count/start");
    EXPECT_EQ(sent.headers, (gh::WebHeaders{{"Content-Type", "application/json"}}));
    EXPECT_EQ(sent.timeout, std::chrono::seconds(30)) << "no report may wait for ever";
    EXPECT_EQ(
        sent.body,
        R"({"pkg":"com.gearhaven.test","chn":"huawei","ver":"1.0.0","uid":"0f1e2d3c4b5a69788796a5b4c3d2e1f0",)"
        R"("dev":"TestModel X1","os":"TestOS 12","deviceId":"DEV-7f3a91","imei":"IMEI-860012",)"
        R"("androidId":"AID-9e8f7a","sceneId":2,"oaid":"OAID-1c2d3e","sig":"SIG-ab12cd",)"
        R"("ua":"Mozilla/5.0 Android-12"})");
}

TEST_F(ReportsTest, StartReportOutcomes) {
    struct Case {
        const char* name;
        gh::WebResponse reply;
        bool starting;
        bool success;
        const char* event;  // nullptr: none
    };
    const Case cases[] = {
        {"no connection", FakeWebClient::NetworkFailure(), false, false, "start_error"},
        {"time-out", FakeWebClient::NetworkFailure(true), false, false, "start_error"},
        {"HTTP 500", FakeWebClient::Reply(500, "down"), false, false, "start_error"},
        {"HTTP 404", FakeWebClient::Reply(404), false, false, "start_error"},
        {"200", FakeWebClient::Reply(200, R"({"busCode":0})"), false, true, "start_success"},
        {"204", FakeWebClient::Reply(204), true, false, nullptr},
        {"302", FakeWebClient::Reply(302), true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.isStarting = false;
        net.isStartSuccess = false;
        bridge->ClearCalls();
        web->ClearScript();
        web->AnswerPost("/report/count/start", c.reply);
        gh::LogCapture log;

        net.PostStart(1);
        EXPECT_TRUE(net.isStarting);
        EXPECT_TRUE(Events().empty()) << "the reply comes in a later frame";
        Step();

        EXPECT_EQ(net.isStarting, c.starting);
        EXPECT_EQ(net.isStartSuccess, c.success);
        EXPECT_EQ(Events(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        EXPECT_EQ(log.Count("----------------数据启动数据传递完毕"), 1);
        EXPECT_EQ(log.Has(gh::LogLevel::Info, R"(Start 发送成功:{"busCode":0})"), c.success);
    }
}

// A caller that resends while the last report failed and none has succeeded sends again after
// every error, and stops once one succeeds or one is left under way by another status.
TEST_F(ReportsTest, FailedStartReportsMayBeSentAgain) {
    auto runCaller = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (!net.isStarting && !net.isStartSuccess) net.PostStart(1);
            Step();
        }
    };
    web->AnswerPost("/report/count/start", FakeWebClient::NetworkFailure());
    web->AnswerPost("/report/count/start", FakeWebClient::Reply(500));
    web->AnswerPost("/report/count/start", FakeWebClient::Reply(200, "ok"));
    runCaller(10);
    EXPECT_EQ(web->RequestsTo("/report/count/start").size(), 3u);
    EXPECT_TRUE(net.isStartSuccess);
    EXPECT_EQ(Events(), (std::vector<std::string>{"start_error", "start_error", "start_success"}));

    web->ClearRequests();
    web->ClearScript();
    net.isStartSuccess = false;
    web->AnswerPost("/report/count/start", FakeWebClient::Reply(204));
    runCaller(10);
    EXPECT_EQ(web->RequestsTo("/report/count/start").size(), 1u) << "204 leaves the report under way";
    EXPECT_TRUE(net.isStarting);
}

TEST_F(ReportsTest, GameReportVariants) {
    GameDataDomain map2;
    map2.sceneNum = 2;
    map2.allHaveTimeAD = 345;
    save.sceneDomainDict.emplace(2, map2);

    struct Case {
        const char* name;
        bool isGood, isFirstSend, isSendSave;
        int sceneNum;
        bool sent;
        bool withRecord;
    };
    const Case cases[] = {
        {"purchase screen", false, true, true, 1, false, false},
        {"regular", true, false, false, 1, true, false},
        {"first of a map", true, true, true, 1, true, true},
        {"going to the background on map 2", true, false, true, 2, true, true},
        {"map record missing", true, false, true, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web->ClearRequests();
        save.sceneNum = c.sceneNum;
        net.PostGame(c.isGood, c.isFirstSend, c.isSendSave);
        auto sent = web->RequestsTo("/report/count/data");
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (!c.sent) continue;

        gh::Json body = LastBody("/report/count/data");
        EXPECT_EQ(body["appInfo"]["sceneId"], c.sceneNum);
        EXPECT_EQ(body["appInfo"]["deviceId"], "DEV-7f3a91");
        EXPECT_EQ(
            body["userInfo"],
            gh::Json::parse(R"({"activeDate":1,"shareNum":0,"shareCount":0,"pass":0,"level":0,"guide":7})"));
        EXPECT_EQ(body["isFirstSend"], c.isFirstSend);
        EXPECT_EQ(body["sceneId"], c.sceneNum);
        if (c.withRecord)
            EXPECT_EQ(body["dataInfo"], gh::ToJson(save.sceneDomainDict.at(c.sceneNum)));
        else
            EXPECT_TRUE(body["dataInfo"].is_null());
    }
}

TEST_F(ReportsTest, GameReportReplyOnlyLogs) {
    web->AnswerPost("/report/count/data", FakeWebClient::Reply(200, "fine"));
    gh::LogCapture log;
    net.PostGame(true, false, false);
    Step();
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "游戏数据 发送成功:fine"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(ReportsTest, AdReportBodyAndCodeIdFromTheReply) {
    save.sceneNum = 2;
    save.sceneDomainDict.emplace(2, GameDataDomain{});
    web->AnswerPost(
        "/report/count/adv",
        FakeWebClient::Reply(200, R"({"busCode":0,"busMsg":"","data":{"appId":"a1","codeId":"945001"}})"));
    gh::LogCapture log;
    net.PostAD(103, 2, 1, 10000, "slot-9", 1);
    EXPECT_EQ(
        LastBody("/report/count/adv"),
        gh::Json::parse(R"({"loc":103,"type":1,"opt":1,"errorCode":10000,"pkg":"com.gearhaven.test",)"
                        R"("chn":"huawei","ver":"1.0.0","uid":"0f1e2d3c4b5a69788796a5b4c3d2e1f0",)"
                        R"("dev":"TestModel X1","os":"TestOS 12","plf":2,"codeId":"slot-9","sceneId":2,)"
                        R"("sig":"SIG-ab12cd","ua":"Mozilla/5.0 Android-12"})"));
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "上报ttadslot-9"));
    Step();
    EXPECT_EQ(AppDataManager::CODEID, "945001");
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "codeId:945001"));
}

TEST_F(ReportsTest, AdReportRepliesThatLeaveCodeIdAlone) {
    const gh::WebResponse replies[] = {
        FakeWebClient::Reply(200, R"({"busCode":0,"data":{"codeId":""}})"),
        FakeWebClient::Reply(200, R"({"busCode":1})"),
        FakeWebClient::Reply(200, "<html>gateway</html>"),
        FakeWebClient::Reply(200, R"({"data":{"codeId":945}})"),
        FakeWebClient::Reply(200, ""),
        FakeWebClient::Reply(201, R"({"data":{"codeId":"x"}})"),
        FakeWebClient::Reply(502, R"({"data":{"codeId":"x"}})"),
        FakeWebClient::NetworkFailure(),
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.status);
        AppDataManager::CODEID = "kept";
        web->ClearScript();
        web->AnswerPost("/report/count/adv", reply);
        net.PostAD(1, 1, 1, 0, "", 1);
        Step();
        EXPECT_EQ(AppDataManager::CODEID, "kept");
    }
}

TEST_F(ReportsTest, DebugSendsNoAdReport) {
    debug = true;
    gh::LogCapture log;
    net.PostAD(5, 1, 1, 0, "", 1);
    Step();
    EXPECT_TRUE(web->Requests().empty());
    EXPECT_FALSE(log.Contains("上报ttad"));
    debug = false;
    net.PostAD(5, 1, 1, 0, "", 1);
    EXPECT_EQ(web->RequestsTo("/report/count/adv").size(), 1u);
}

TEST_F(ReportsTest, CostReportBody) {
    web->AnswerPost("/report/count/cost", FakeWebClient::Reply(200, "ok"));
    gh::LogCapture log;
    net.PostCostData(OxNetworkUtil::TYPE_CONSUMPTION, OxNetworkUtil::OPT_1);
    EXPECT_EQ(
        web->Requests().back().body,
        R"({"pkg":"com.gearhaven.test","chn":"huawei","ver":"1.0.0","uid":"0f1e2d3c4b5a69788796a5b4c3d2e1f0",)"
        R"("dev":"TestModel X1","os":"TestOS 12","type":2,"opt":1,"sceneId":1})");
    Step();
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "钻石 发送成功:ok"));
}

TEST_F(ReportsTest, TextsWithQuotesStayInsideTheirMember) {
    bridge->answers.userAgent = R"(evil", "sceneId": 99, "x": "\)";
    bridge->answers.channel = "line\nbreak";
    AppDataManager::Channel = bridge->answers.channel;
    net.PostAD(1, 1, 1, 0, R"(a"b)", 1);
    gh::Json body = LastBody("/report/count/adv");
    EXPECT_EQ(body["ua"], bridge->answers.userAgent);
    EXPECT_EQ(body["chn"], "line\nbreak");
    EXPECT_EQ(body["codeId"], R"(a"b)");
    EXPECT_EQ(body["sceneId"], 1);
    EXPECT_EQ(body.size(), 15u);
}

TEST_F(ReportsTest, DeviceIdsNeverReachTheLog) {
    gh::LogCapture log;
    Restart();
    web->AnswerPost("/report/count/start", FakeWebClient::Reply(200, "ok"));
    OxNetworkUtil& client = OxNetworkUtil::Instance();
    client.PostStart(1);
    client.PostGame(true, true, true);
    client.PostAD(1, 1, 1, 0, "", 1);
    client.PostCostData(1, 1);
    client.PostAdConfig();
    Step(gh::test::TestEngine::kFrame, 3);

    const std::string ids[] = {kDeviceUid,    "DEV-7f3a91", "IMEI-860012",
                               "OAID-1c2d3e", "AID-9e8f7a", "SIG-ab12cd"};
    for (const auto& [level, line] : log.Lines())
        for (const auto& id : ids) EXPECT_EQ(line.find(id), std::string::npos) << line;
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "uid=" + gh::ShortHash(kDeviceUid) + " channel=huawei"));
}

TEST_F(ReportsTest, TimeStampsRoundToTheNearestHalvesToEven) {
    struct Case {
        double clock;
        bool toSeconds;
        std::int64_t expected;
    };
    const Case cases[] = {
        {1700000000.5, true, 1700000000},      {1700000001.5, true, 1700000002},
        {1700000001.25, true, 1700000001},     {1700000001.75, true, 1700000002},
        {1700000000.25, false, 1700000000250}, {1700000000.0078125, false, 1700000000008},
    };
    for (const Case& c : cases) {
        clock.Set(c.clock);
        EXPECT_EQ(OxNetworkUtil::GetTimeStamp(c.toSeconds), c.expected) << c.clock;
    }
}

}  // namespace
}  // namespace services_test
