/*
 * Plays animator states by name and keeps the table that supplies those names. The classes do not
 * call each other: a caller registers names, looks one up and passes it to a display. Unusable
 * input is logged and dropped.
 */
#include "src/agents/anim/AnimDisplay.h"

#include "engine/core/Log.h"

void AnimDisplayBase::PlayAnimationM(const std::string& animFileName) {
    gh::StateAnimator* a = animator.Get();
    if (!a) {
        gh::Log::Info("animator为null");
        return;
    }
    a->Play(animFileName);
}

void AnimDisplayManager::RegisterAnimatorM(AnimationEnum value, const std::string& animName) {
    if (animName.empty()) {
        gh::Log::Error("animName为null");
        return;
    }
    if (animatorMangerDic.count(value)) {
        gh::Log::Error("字典animatorMangerDic包含key->" + std::string(gh::EnumInfo<AnimationEnum>::Name(value)));
        return;
    }
    animatorMangerDic.emplace(value, animName);
}

const std::string& AnimDisplayManager::GetAppointAnimFileM(AnimationEnum value) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string empty;
    auto it = animatorMangerDic.find(value);
    return it == animatorMangerDic.end() ? empty : it->second;
}
