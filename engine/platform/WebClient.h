#pragma once
// The real web client: libcurl transfers on one background thread, several at once, results
// handed back at Pump(). TLS peer and host checks stay on; redirects are not followed (a
// redirect comes back as its own status). With no server address set nothing is sent: every
// request fails at the next pump as a network error.

#include <chrono>
#include <memory>
#include <string>

#include "engine/platform/IWebClient.h"
#include "engine/platform/WebDeliveryQueue.h"

namespace gh {

struct WebClientSettings {
    std::string serverAddress;  // base address the paths are appended to, "https://host[:port][/base]"
    std::chrono::milliseconds defaultTimeout{30000};  // for requests that set none
};

class WebClient final : public IWebClient {
public:
    explicit WebClient(WebClientSettings settings = {});
    // Stops the background thread; requests still under way are abandoned without callback.
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    WebRequestHandle Send(WebRequestInfo info, WebCallback onDone = {}) override;
    int Pump() override;
    int PendingCount() const override { return queue_.PendingCount(); }

    const WebClientSettings& Settings() const { return settings_; }
    // The full address a path is sent to.
    std::string UrlFor(const std::string& path) const;

private:
    class Worker;
    WebClientSettings settings_;
    WebDeliveryQueue queue_;
    std::unique_ptr<Worker> worker_;  // started with the first request that leaves the machine
    bool loggedOffline_ = false;
};

}  // namespace gh
