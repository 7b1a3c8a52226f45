#include "engine/platform/NativeBridge.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace gh {

void NativeBridge::PostResult(std::string code) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(code));
}

int NativeBridge::Pump(double realDeltaSeconds) {
    Advance(realDeltaSeconds);
    std::vector<std::string> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queued_);
    }
    for (const auto& code : batch) {
        if (!handler_) {
            Log::Warning("NativeBridge: result code " + code + " dropped, no handler");
            continue;
        }
        try {
            handler_(code);
        } catch (const std::exception& e) {
            Log::Error("NativeBridge: handler failed on result code " + code + ": " + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

}  // namespace gh
