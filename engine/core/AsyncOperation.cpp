#include "engine/core/AsyncOperation.h"

#include <utility>

namespace gh {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    if (done_)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete(std::string error) {
    if (done_) return;
    done_ = true;
    error_ = std::move(error);
    if (error_.empty()) progress_ = 1.0f;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& fn : callbacks) fn(*this);
}

}  // namespace gh
