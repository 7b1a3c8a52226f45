#pragma once
// StateAnimator: runs an AnimatorController on its object. Each frame it first takes the
// first transition whose conditions hold (switching at once, no blending; a trigger is used
// up by the transition that reads it), then plays the current state's clip: curves pose
// children, events call methods on this object's components. Play starts a state from its
// beginning; SwitchTo changes state at once but lets a state that is already current run
// on. Enabling the component (again) puts it in the default state with every parameter at
// its default; `speed` scales all states and is kept.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipSampler.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class StateAnimator : public AnimatedComponent {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1.0f;

    StateAnimator() = default;
    StateAnimator(const StateAnimator& other)
        : AnimatedComponent(other), controller(other.controller), speed(other.speed) {}

    void Play(std::string_view state);
    void SwitchTo(std::string_view state);

    void SetBool(std::string_view param, bool value);
    bool GetBool(std::string_view param);
    void SetTrigger(std::string_view param);
    void ResetTrigger(std::string_view param);

    // Name of the current state (the animator has one layer); "" without a controller.
    std::string_view CurrentStateName();
    // Seconds since the current state was entered, and the share of its clip played.
    float CurrentStateTime() const { return time_; }
    float CurrentNormalizedTime() const;

    // Back to the default state with default parameters (also what enabling does).
    void ResetState();

    void OnEnable() override;
    static void Describe(TypeBuilder<StateAnimator>& t);

protected:
    void AnimStep(float dt) override;

private:
    bool Bind();
    void Enter(int state);
    int ParamIndex(std::string_view param, AnimatorController::ParamType type, const char* verb) const;
    bool TakeTransition();
    float StateLength() const;

    const AnimatorController* bound_ = nullptr;
    std::vector<char> values_;  // bools and set triggers, by parameter
    int current_ = -1;
    float time_ = 0.0f;   // seconds in the state
    float local_ = 0.0f;  // position in the state's clip
    bool justEntered_ = false;
    std::uint64_t serial_ = 0;
    ClipSampler sampler_;
};

}  // namespace gh
