/*
 * Turns the guide's go signals into a queue of paths and walks them one at a time with a tween.
 * Update first collects new requests and then, if no walk is running, starts the next one, so a
 * request can start in the frame it arrives.
 */
#include "src/ui/guide/MoveWorker.h"

#include "engine/core/Log.h"
#include "src/ui/GuidManagerK2.h"

void MoveWorker::Update() {
    GuidManagerK2* guide = GuidManagerK2::Existing();
    if (guide) {
        if (guide->worker2ANJJ && canGotoZK) {
            // Cleared before queueing, so a signal that stays on for many frames asks for the path
            // only once.
            canGotoZK = false;
            Ask(pathAJJ);
        }
        if (guide->worker2GYS && canGotoGYS) {
            canGotoGYS = false;
            Ask(pathGYS);
        }
        if (guide->worker2GZT && canGotoGZT) {
            canGotoGZT = false;
            Ask(pathGZT);
        }
    }
    if (!walk_.IsActive()) StartNext();
}

void MoveWorker::OnDisable() {
    // The flags stay as they are, so paths already asked for are not queued again after the object
    // is enabled.
    walk_.Kill();
    waiting_.clear();
}

void MoveWorker::Ask(const std::vector<gh::Ref<gh::Transform>>& path) {
    // Only the address is kept. The paths are members of this component, so they live as long as
    // the queue does.
    waiting_.push_back(&path);
}

void MoveWorker::StartNext() {
    // The loop moves past empty paths at once, instead of losing a frame on each.
    while (!waiting_.empty()) {
        const auto* path = waiting_.front();
        waiting_.pop_front();
        // The way points' world positions at the moment the walk starts.
        std::vector<gh::Vec3> points;
        for (const auto& p : *path)
            if (gh::Transform* t = p.Get()) points.push_back(t->position());
        if (points.empty()) {
            gh::Log::Info("MoveWorker: " + gameObject()->name + " has a path without way points; skipped");
            continue;
        }
        ++walksStarted;
        // With the default timeScale of 10, the 30 seconds of the walk pass in about 3.
        walk_ = gh::Tween::Path(*transform(), std::move(points), kWalkSeconds, kResolution)
                    .SetEase(gh::Ease::Linear)
                    .SetTimeScale(timeScale)
                    .SetTarget(gameObject());
        return;
    }
}

void MoveWorker::Describe(gh::TypeBuilder<MoveWorker>& t) {
    t.Field("pathAJJ", &MoveWorker::pathAJJ)
        .Field("pathGYS", &MoveWorker::pathGYS)
        .Field("pathGZT", &MoveWorker::pathGZT)
        .Field("timeScale", &MoveWorker::timeScale)
        .Field("canGotoGYS", &MoveWorker::canGotoGYS)
        .Field("canGotoZK", &MoveWorker::canGotoZK)
        .Field("canGotoGZT", &MoveWorker::canGotoGZT);
}
