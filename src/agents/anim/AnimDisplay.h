#pragma once
// The people agents' animation display: a display plays a named animator state at once; the
// manager maps each AnimationEnum value to the state name to play.

#include <map>
#include <string>
#include <string_view>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Ref.h"
#include "src/agents/AgentEnums.h"

class AnimDisplayBase {
public:
    explicit AnimDisplayBase(gh::StateAnimator* animator) : animator(animator) {}
    virtual ~AnimDisplayBase() = default;

    gh::Ref<gh::StateAnimator> animator;

    // Switches the animator to the named state at once (no fade).
    virtual void PlayAnimationM(const std::string& animFileName);
};

class PlayerState : public AnimDisplayBase {
public:
    using AnimDisplayBase::AnimDisplayBase;
};

class AnimDisplayManager {
public:
    std::map<AnimationEnum, std::string> animatorMangerDic;

    // An empty name or a value registered twice logs an error; the first entry stays.
    void RegisterAnimatorM(AnimationEnum value, const std::string& animName);
    // The registered name, or the empty text.
    const std::string& GetAppointAnimFileM(AnimationEnum value) const;
};
