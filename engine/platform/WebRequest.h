#pragma once
// Web requests: what a caller asks for (method, path on the server, raw UTF-8 body, headers,
// time-out), what comes back (status, reply text, error kind), and the operation object a
// routine waits on. A request is sent through an IWebClient and completes on the main thread
// when the client is pumped, never inside the call that sent it.

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/EnumInfo.h"

namespace gh {

enum class WebMethod { Get, Post };
std::span<const EnumEntry<WebMethod>> DescribeEnum(WebMethod*);

// How a request ended. `Network`: no connection, no answer in time, or no server address set.
// `Http`: the server answered with an error status (400 and above). Any other status, 200
// included, is `None`; callers check the status themselves.
enum class WebError { None, Network, Http };
std::span<const EnumEntry<WebError>> DescribeEnum(WebError*);

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequestInfo {
    WebMethod method = WebMethod::Get;
    std::string path;  // appended to the server address, query included
    std::string body;  // raw UTF-8, sent with a POST
    WebHeaders headers;
    // Time allowed for the whole transfer; zero means the client's default.
    std::chrono::milliseconds timeout{0};
};

struct WebResponse {
    WebError error = WebError::None;
    long status = 0;        // HTTP status, 0 when no answer came
    std::string text;       // reply body
    std::string errorText;  // what went wrong, for the log; empty without an error
    bool timedOut = false;  // the network error was the time-out

    bool Succeeded() const { return error == WebError::None && status == 200; }
};

// The operation a caller keeps to see how its request ended. Read and written on the main
// thread only; it becomes done while the client is pumped.
class WebRequest {
public:
    explicit WebRequest(WebRequestInfo info) : info_(std::move(info)) {}

    bool isDone() const { return done_; }
    const WebRequestInfo& Info() const { return info_; }
    // How the request ended; an empty response until isDone().
    const WebResponse& Result() const { return result_; }

    void Finish(WebResponse result) {
        result_ = std::move(result);
        done_ = true;
    }

private:
    WebRequestInfo info_;
    WebResponse result_;
    bool done_ = false;
};

using WebRequestHandle = std::shared_ptr<const WebRequest>;

}  // namespace gh
