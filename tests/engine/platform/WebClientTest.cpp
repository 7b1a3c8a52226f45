// The curl client against a loopback HTTP server run by the test.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/WebClient.h"

using namespace gh;
using namespace std::chrono_literals;

namespace {

class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content("hello", "text/plain");
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits_;
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server_.Post("/fail", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.status = 500;
            res.set_content("{\"busCode\":1}", "application/json");
        });
        server_.Get("/empty", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.status = 204;
        });
        server_.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_redirect("/ok");
        });
        // Answers only once the test lets it (or the server stops).
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            while (!releaseSlow_ && !stopping_) std::this_thread::sleep_for(5ms);
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Hits() const { return hits_; }
    void ReleaseSlow() { releaseSlow_ = true; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_{0};
    std::atomic<bool> releaseSlow_{false};
    std::atomic<bool> stopping_{false};
};

// A loopback port with nothing listening: bound, never listened on, so connections are refused.
class ClosedPort {
public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~ClosedPort() { ::close(fd_); }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Pumps like the frame loop until the operation is done or time runs out.
bool PumpUntilDone(IWebClient& web, const WebRequestHandle& op, std::chrono::milliseconds limit = 10s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!op->isDone() && std::chrono::steady_clock::now() < end) {
        web.Pump();
        std::this_thread::sleep_for(2ms);
    }
    return op->isDone();
}

WebClient ClientFor(const std::string& address, std::chrono::milliseconds defaultTimeout = 30s) {
    return WebClient(WebClientSettings{address, defaultTimeout});
}

}  // namespace

TEST(WebClient, GetAndPostWithOkStatus) {
    LoopbackServer server;
    WebClient web(WebClientSettings{server.Address()});

    int callbacks = 0;
    auto get = web.Get("/ok", [&](const WebResponse& r) {
        ++callbacks;
        EXPECT_EQ(r.text, "hello");
    });
    const std::string body = "{\"tip\":\"今日广告\"}";
    auto post = web.Post("/echo", body, {{"Content-Type", "application/json"}});

    ASSERT_TRUE(PumpUntilDone(web, get));
    ASSERT_TRUE(PumpUntilDone(web, post));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(get->Result().Succeeded());
    EXPECT_EQ(get->Result().status, 200);
    EXPECT_TRUE(get->Result().errorText.empty());
    EXPECT_TRUE(post->Result().Succeeded());
    EXPECT_EQ(post->Result().text, "application/json|" + body);
    EXPECT_EQ(web.PendingCount(), 0);
}

TEST(WebClient, StatusKindsFromTheServer) {
    LoopbackServer server;
    WebClient web(WebClientSettings{server.Address()});
    struct Case {
        WebMethod method;
        const char* path;
        long status;
        WebError error;
    } cases[] = {
        {WebMethod::Post, "/fail", 500, WebError::Http},
        {WebMethod::Get, "/missing", 404, WebError::Http},
        {WebMethod::Get, "/empty", 204, WebError::None},
        {WebMethod::Get, "/moved", 302, WebError::None},  // redirects are not followed
    };
    for (const auto& c : cases) {
        WebRequestInfo info;
        info.method = c.method;
        info.path = c.path;
        auto op = web.Send(info);
        ASSERT_TRUE(PumpUntilDone(web, op)) << c.path;
        EXPECT_EQ(op->Result().status, c.status) << c.path;
        EXPECT_EQ(op->Result().error, c.error) << c.path;
        EXPECT_FALSE(op->Result().Succeeded()) << c.path;
        EXPECT_FALSE(op->Result().timedOut) << c.path;
    }
    auto failed = web.Post("/fail", "{}");
    ASSERT_TRUE(PumpUntilDone(web, failed));
    EXPECT_EQ(failed->Result().text, "{\"busCode\":1}") << "the reply text of an error status is kept";
    EXPECT_FALSE(failed->Result().errorText.empty());
}

TEST(WebClient, RequestTimeOutIsANetworkError) {
    LoopbackServer server;
    // Per-request time-out over a generous default, and the default itself.
    WebClient web = ClientFor(server.Address(), 30s);
    WebRequestInfo info;
    info.path = "/slow";
    info.timeout = 200ms;
    auto start = std::chrono::steady_clock::now();
    auto op = web.Send(info);
    ASSERT_TRUE(PumpUntilDone(web, op, 5s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(op->Result().error, WebError::Network);
    EXPECT_TRUE(op->Result().timedOut);
    EXPECT_FALSE(op->Result().errorText.empty());

    WebClient shortDefault = ClientFor(server.Address(), 200ms);
    auto byDefault = shortDefault.Get("/slow");
    ASSERT_TRUE(PumpUntilDone(shortDefault, byDefault, 5s));
    EXPECT_TRUE(byDefault->Result().timedOut);
}

TEST(WebClient, RefusedConnectionIsANetworkError) {
    ClosedPort closed;
    WebClient web(WebClientSettings{closed.Address()});
    auto op = web.Post("/report/count/start", "{}", {{"Content-Type", "application/json"}});
    ASSERT_TRUE(PumpUntilDone(web, op));
    EXPECT_EQ(op->Result().error, WebError::Network);
    EXPECT_FALSE(op->Result().timedOut);
    EXPECT_EQ(op->Result().status, 0);
    EXPECT_FALSE(op->Result().errorText.empty());
}

// A default run has no server address: nothing leaves the machine and every request fails at
// the next pump as a network error.
TEST(WebClient, NoServerAddressSendsNothing) {
    LoopbackServer server;  // would count anything that arrived
    LogCapture log;
    WebClient web;
    EXPECT_TRUE(web.Settings().serverAddress.empty());

    bool failed = false;
    auto op = web.Post("/report/count/start", "{}", {},
                       [&](const WebResponse& r) { failed = r.error == WebError::Network; });
    auto get = web.Get(server.Address() + "/ok");  // even a full address as path goes nowhere
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(web.Pump(), 2);
    EXPECT_TRUE(failed);
    EXPECT_EQ(get->Result().error, WebError::Network);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(server.Hits(), 0);
    EXPECT_EQ(log.Count("no server address"), 1);
}

TEST(WebClient, ResultsWaitForThePump) {
    LoopbackServer server;
    WebClient web(WebClientSettings{server.Address()});
    bool called = false;
    auto op = web.Get("/ok", [&](const WebResponse&) { called = true; });
    // Give the transfer ample time to finish in the background.
    for (int i = 0; i < 200 && server.Hits() == 0; ++i) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(called);
    ASSERT_TRUE(PumpUntilDone(web, op));
    EXPECT_TRUE(called);
}

// A slow request does not hold up the ones behind it.
TEST(WebClient, RequestsRunSideBySide) {
    LoopbackServer server;
    WebClient web(WebClientSettings{server.Address()});
    auto slow = web.Get("/slow");
    auto quick = web.Get("/ok");
    ASSERT_TRUE(PumpUntilDone(web, quick, 5s));
    EXPECT_FALSE(slow->isDone());
    server.ReleaseSlow();
    ASSERT_TRUE(PumpUntilDone(web, slow));
    EXPECT_EQ(slow->Result().text, "late");
}

TEST(WebClient, ShutdownAbandonsRequestsUnderWay) {
    LoopbackServer server;
    bool called = false;
    auto start = std::chrono::steady_clock::now();
    {
        WebClient web(WebClientSettings{server.Address()});
        web.Get("/slow", [&](const WebResponse&) { called = true; });
        for (int i = 0; i < 400 && server.Hits() == 0; ++i) std::this_thread::sleep_for(5ms);
        ASSERT_EQ(server.Hits(), 1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(called);
}

TEST(WebClient, PathsJoinTheServerAddress) {
    struct Case {
        const char* base;
        const char* path;
        const char* url;
    } cases[] = {
        {"https://host", "/a", "https://host/a"},
        {"https://host/", "/a", "https://host/a"},
        {"https://host/api", "/a?b=1&c=2", "https://host/api/a?b=1&c=2"},
        {"https://host/", "", "https://host/"},
    };
    for (const auto& c : cases) EXPECT_EQ(WebClient(WebClientSettings{c.base}).UrlFor(c.path), c.url);
}
