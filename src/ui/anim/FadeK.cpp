/*
 * Fades a canvas group's alpha: Foreward goes to valueDes and Backward returns to the alpha read
 * in Awake. Both pass through FadeTo, which hands an eased tween to Run, or does nothing without a
 * group.
 */
#include "src/ui/anim/FadeK.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void FadeK::Awake() {
    gh::CanvasGroup* group = gameObject()->GetComponent<gh::CanvasGroup>();
    if (!group) {
        gh::Log::Warning(gameObject()->name + "没有canvasgroup组件，无法使用Fade动画");
        return;
    }
    canvasGroup = group;
    startValue = group->alpha;
}

void FadeK::FadeTo(float to, gh::Ease ease) {
    // The tween captures a checked reference, so a group destroyed in mid-fade is skipped rather
    // than touched.
    gh::Ref<gh::CanvasGroup> group = canvasGroup;
    if (!group) return;
    gh::Tween tween = gh::Tween::To<float>([group] { return group ? group->alpha : 0.0f; },
                                           [group](const float& a) {
                                               if (group) group->alpha = a;
                                           },
                                           to, duration);
    tween.SetEase(ease);
    Run(tween);
}

void FadeK::Foreward() {
    FadeTo(valueDes, forewardEaseType);
}

void FadeK::Backward() {
    FadeTo(startValue, backwardEaseType);
}

void FadeK::Describe(gh::TypeBuilder<FadeK>& t) {
    DescribeBase(t);
    t.Field("canvasGroup", &FadeK::canvasGroup).Optional();
}
