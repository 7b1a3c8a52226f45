#pragma once
// SkeletonGraphic: stand-in for a skeletal-animation graphic on a canvas. It knows the
// animations its skeleton offers (name and length) and plays one on its single track, once
// or looping, on game time; the window front end draws it from this state.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/FreshOnCopy.h"

namespace gh {

struct SkeletonAnimation {
    std::string name;
    float duration = 0.0f;  // seconds

    static void Describe(TypeBuilder<SkeletonAnimation>& t);
};

class SkeletonGraphic : public Component {
public:
    std::vector<SkeletonAnimation> animations;  // what the skeleton offers

    // Back to the set-up pose: nothing plays.
    void Initialize();
    // Plays the named animation from its start (track 0). An animation the skeleton does not
    // offer is a logged error and changes nothing.
    bool SetAnimation(std::string_view name, bool loop = false);

    // The animation on the track (empty when none).
    const std::string& currentAnimation() const { return state_->name; }
    float trackTime() const { return state_->time; }
    bool isLooping() const { return state_->loop; }
    // A non-looping animation that has run its length (or no animation at all).
    bool IsComplete() const;

    const SkeletonAnimation* FindAnimation(std::string_view name) const;

    void Update() override;

    static void Describe(TypeBuilder<SkeletonGraphic>& t);

private:
    struct State {
        std::string name;
        float duration = 0.0f;
        float time = 0.0f;
        bool loop = false;
    };
    FreshOnCopy<State> state_;
};

}  // namespace gh
