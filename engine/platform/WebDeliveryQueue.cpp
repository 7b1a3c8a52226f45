#include "engine/platform/WebDeliveryQueue.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace gh {

std::uint64_t WebDeliveryQueue::Add(std::shared_ptr<WebRequest> request, WebCallback onDone) {
    std::uint64_t id = nextId_++;
    pending_.emplace(id, Pending{std::move(request), std::move(onDone)});
    return id;
}

void WebDeliveryQueue::Arrive(std::uint64_t id, WebResponse response) {
    std::lock_guard lock(mutex_);
    arrived_.emplace_back(id, std::move(response));
}

int WebDeliveryQueue::Deliver() {
    std::vector<std::pair<std::uint64_t, WebResponse>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(arrived_);
    }
    int delivered = 0;
    for (auto& [id, response] : batch) {
        auto it = pending_.find(id);
        if (it == pending_.end()) continue;  // abandoned
        Pending entry = std::move(it->second);
        pending_.erase(it);
        entry.request->Finish(std::move(response));
        ++delivered;
        if (!entry.onDone) continue;
        try {
            entry.onDone(entry.request->Result());
        } catch (const std::exception& e) {
            Log::Error(std::string("WebClient: callback for ") + entry.request->Info().path +
                       " failed: " + e.what());
        }
    }
    return delivered;
}

void WebDeliveryQueue::Abandon() {
    pending_.clear();
    std::lock_guard lock(mutex_);
    arrived_.clear();
}

}  // namespace gh
