#include "engine/platform/FakeWebClient.h"

#include <memory>

namespace gh {

WebResponse FakeWebClient::Reply(long status, std::string text) {
    WebResponse r;
    r.status = status;
    r.text = std::move(text);
    if (status >= 400) {
        r.error = WebError::Http;
        r.errorText = "HTTP error " + std::to_string(status);
    }
    return r;
}

WebResponse FakeWebClient::NetworkFailure(bool timedOut) {
    WebResponse r;
    r.error = WebError::Network;
    r.timedOut = timedOut;
    r.errorText = timedOut ? "Request timeout" : "Cannot connect to destination host";
    return r;
}

void FakeWebClient::Answer(WebMethod method, std::string path, WebResponse response) {
    script_[{method, std::move(path)}].push_back(std::move(response));
}

WebRequestHandle FakeWebClient::Send(WebRequestInfo info, WebCallback onDone) {
    requests_.push_back(info);
    WebResponse answer = NetworkFailure();
    auto it = script_.find({info.method, info.path});
    if (it != script_.end() && !it->second.empty()) {
        answer = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
    }
    auto request = std::make_shared<WebRequest>(std::move(info));
    std::uint64_t id = queue_.Add(request, std::move(onDone));
    queue_.Arrive(id, std::move(answer));
    return request;
}

std::vector<WebRequestInfo> FakeWebClient::RequestsTo(const std::string& path) const {
    std::vector<WebRequestInfo> out;
    for (const auto& r : requests_)
        if (r.path == path) out.push_back(r);
    return out;
}

}  // namespace gh
