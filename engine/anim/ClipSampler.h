#pragma once
// ClipSampler: applies a clip to an animated object, shared by ClipPlayer and
// StateAnimator. It poses the children its curves name (resolved by path once and kept)
// and delivers the events a time step crosses, in time order, stopping early when an
// event changes what is playing.

#include <functional>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace gh {

class ClipSampler {
public:
    // Poses the curve targets of `clip` under `root` at `time` (seconds).
    void Sample(const AnimationClip& clip, SceneObject& root, float time);

    // Delivers the events between `from` and `to`: going forward those with
    // from < t <= to, going backward those with to <= t < from, and the one at `from` too
    // when `includeFrom`. After each event `interrupted` is asked; when it says yes, delivery
    // stops and the event's time is returned in *stoppedAt (with true).
    static bool FireEvents(const AnimationClip& clip, SceneObject& root, float from, float to,
                           bool includeFrom, const std::function<bool()>& interrupted, float* stoppedAt);

    // Calls one event's method on every component of `root` that has it.
    static void Deliver(const AnimationClip& clip, const ClipEvent& event, SceneObject& root);

private:
    const AnimationClip* clip_ = nullptr;
    std::vector<Ref<Transform>> targets_;
    std::vector<char> missing_;  // reported once
    // Per rotation curve, the last Euler angles and their rotation: a pose held still (a
    // clip at rest or past its last key) is not worked out again every frame.
    struct Rotation {
        Vec3 euler;
        Quat rotation;
        bool known = false;
    };
    std::vector<Rotation> rotations_;
};

}  // namespace gh
