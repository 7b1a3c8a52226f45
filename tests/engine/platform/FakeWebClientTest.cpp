#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/FakeWebClient.h"

using namespace gh;

TEST(FakeWebClient, AnswersFromScriptInTurnThenKeepsTheLast) {
    FakeWebClient web;
    web.AnswerPost("/report/start", FakeWebClient::NetworkFailure());
    web.AnswerPost("/report/start", FakeWebClient::Reply(500, "down"));
    web.AnswerPost("/report/start", FakeWebClient::Reply(200, "ok"));
    web.AnswerGet("/report/start", FakeWebClient::Reply(204));  // other method, own script

    std::vector<WebResponse> seen;
    for (int i = 0; i < 4; ++i)
        web.Post("/report/start", "{}", {}, [&](const WebResponse& r) { seen.push_back(r); });
    web.Get("/report/start", [&](const WebResponse& r) { seen.push_back(r); });
    EXPECT_EQ(web.Pump(), 5);

    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].error, WebError::Network);
    EXPECT_EQ(seen[1].error, WebError::Http);
    EXPECT_EQ(seen[1].status, 500);
    EXPECT_EQ(seen[1].text, "down");
    EXPECT_TRUE(seen[2].Succeeded());
    EXPECT_EQ(seen[2].text, "ok");
    EXPECT_TRUE(seen[3].Succeeded()) << "the last answer keeps answering";
    EXPECT_EQ(seen[4].error, WebError::None);
    EXPECT_EQ(seen[4].status, 204);
    EXPECT_FALSE(seen[4].Succeeded());
}

TEST(FakeWebClient, UnscriptedRequestFailsAsNetworkError) {
    FakeWebClient web;
    web.AnswerGet("/a", FakeWebClient::Reply(200, "x"));
    auto op = web.Get("/a?x=1");  // query is part of the key
    web.Pump();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->Result().error, WebError::Network);
    EXPECT_FALSE(op->Result().errorText.empty());
}

TEST(FakeWebClient, ReplyStatusKinds) {
    struct Case {
        long status;
        WebError error;
    } cases[] = {{200, WebError::None}, {204, WebError::None}, {302, WebError::None}, {399, WebError::None},
                 {400, WebError::Http}, {404, WebError::Http}, {500, WebError::Http}};
    for (const auto& c : cases) EXPECT_EQ(FakeWebClient::Reply(c.status).error, c.error) << c.status;
    EXPECT_TRUE(FakeWebClient::NetworkFailure(true).timedOut);
}

TEST(FakeWebClient, RecordsWhatWasSent) {
    FakeWebClient web;
    WebRequestInfo info;
    info.method = WebMethod::Post;
    info.path = "/game/value/get";
    info.body = "{\"名\":1}";
    info.headers = {{"Content-Type", "application/json"}};
    info.timeout = std::chrono::milliseconds(1000);
    web.Send(info);
    web.Get("/other");

    ASSERT_EQ(web.Requests().size(), 2u);
    const auto sent = web.RequestsTo("/game/value/get");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, WebMethod::Post);
    EXPECT_EQ(sent[0].body, info.body);
    EXPECT_EQ(sent[0].headers, info.headers);
    EXPECT_EQ(sent[0].timeout, std::chrono::milliseconds(1000));
    EXPECT_EQ(web.Requests()[1].method, WebMethod::Get);
    EXPECT_TRUE(web.Requests()[1].body.empty());
}

// Results reach the caller only at a pump, never inside the sending call, and a request sent
// from a callback waits for the next pump (the next frame).
TEST(FakeWebClient, DeliversOnlyAtPumpAndNextPumpForRequestsFromCallbacks) {
    FakeWebClient web;
    web.AnswerGet("/first", FakeWebClient::Reply(200, "1"));
    web.AnswerGet("/second", FakeWebClient::Reply(200, "2"));

    int calls = 0;
    WebRequestHandle second;
    auto first = web.Get("/first", [&](const WebResponse& r) {
        ++calls;
        EXPECT_EQ(r.text, "1");
        second = web.Get("/second", [&](const WebResponse&) { ++calls; });
    });
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(web.PendingCount(), 1);

    EXPECT_EQ(web.Pump(), 1);
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(first->Result().text, "1");
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isDone());
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(web.Pump(), 1);
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(web.Pump(), 0);
    EXPECT_EQ(web.PendingCount(), 0);
}

TEST(FakeWebClient, ThrowingCallbackDoesNotStopOtherDeliveries) {
    FakeWebClient web;
    bool secondCalled = false;
    web.Get("/a", [](const WebResponse&) { throw std::runtime_error("bad handler"); });
    web.Get("/b", [&](const WebResponse&) { secondCalled = true; });
    EXPECT_EQ(web.Pump(), 2);
    EXPECT_TRUE(secondCalled);
}
