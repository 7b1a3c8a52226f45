#pragma once
// An operation that finishes over later frames (scene load, web request). Game code polls
// progress and isDone, or a routine waits on it with Wait::For.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gh {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& error() const { return error_; }  // empty on success
    // A scene load holds at 0.9 while this is false.
    bool allowSceneActivation = true;

    // Runs fn when the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

    // For the module that runs the operation.
    void SetProgress(float p) { progress_ = p; }
    void Complete(std::string error = {});

private:
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace gh
