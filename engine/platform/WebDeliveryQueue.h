#pragma once
// Hands finished web requests back to the main thread: the operations and callbacks of the
// requests under way live here, results arrive from any thread, and Deliver() completes them
// in the order they arrived. Shared by the web clients.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/IWebClient.h"

namespace gh {

class WebDeliveryQueue {
public:
    // Main thread: registers a request under way and returns its id.
    std::uint64_t Add(std::shared_ptr<WebRequest> request, WebCallback onDone);
    // Any thread: the result of request `id`; it is handed back at the next Deliver().
    void Arrive(std::uint64_t id, WebResponse response);
    // Main thread: completes the requests whose results arrived before this call.
    int Deliver();
    // Main thread: drops every request under way without completing it.
    void Abandon();
    int PendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        WebCallback onDone;
    };
    std::unordered_map<std::uint64_t, Pending> pending_;  // main thread only
    std::uint64_t nextId_ = 1;

    std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, WebResponse>> arrived_;
};

}  // namespace gh
