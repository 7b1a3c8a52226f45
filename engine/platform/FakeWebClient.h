#pragma once
// A web client for tests: answers each request from a script keyed by method and path, and
// records every request it was given. Answers are handed back at Pump(), as the real client
// does. A request with no scripted answer fails as a network error.

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/IWebClient.h"
#include "engine/platform/WebDeliveryQueue.h"

namespace gh {

class FakeWebClient final : public IWebClient {
public:
    // A reply with this status and text; statuses from 400 up count as HTTP errors.
    static WebResponse Reply(long status, std::string text = {});
    // A request that found no server, or none that answered in time.
    static WebResponse NetworkFailure(bool timedOut = false);

    // Adds an answer for `method` and `path` (query included, as sent). Answers given for one
    // request are used in turn; the last keeps answering.
    void Answer(WebMethod method, std::string path, WebResponse response);
    void AnswerGet(std::string path, WebResponse response) {
        Answer(WebMethod::Get, std::move(path), std::move(response));
    }
    void AnswerPost(std::string path, WebResponse response) {
        Answer(WebMethod::Post, std::move(path), std::move(response));
    }
    void ClearScript() { script_.clear(); }

    WebRequestHandle Send(WebRequestInfo info, WebCallback onDone = {}) override;
    int Pump() override { return queue_.Deliver(); }
    int PendingCount() const override { return queue_.PendingCount(); }

    // Every request sent, oldest first.
    const std::vector<WebRequestInfo>& Requests() const { return requests_; }
    // The requests sent to `path`, oldest first.
    std::vector<WebRequestInfo> RequestsTo(const std::string& path) const;
    void ClearRequests() { requests_.clear(); }

private:
    std::map<std::pair<WebMethod, std::string>, std::deque<WebResponse>> script_;
    std::vector<WebRequestInfo> requests_;
    WebDeliveryQueue queue_;
};

}  // namespace gh
