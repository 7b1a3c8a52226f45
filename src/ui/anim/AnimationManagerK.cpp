/*
 * Runs two separate tallies: hiding_ lists canvases to deactivate once their own tweens are done,
 * while allAnimCount and animDoneCount cover the last toggle and, when they meet, release canAnim
 * and open the screen queued in type1. CanvasAnimationManager feeds the counters and Update acts
 * on both.
 */
#include "src/ui/anim/AnimationManagerK.h"

#include <algorithm>

#include "src/ui/UIManagerK.h"
#include "src/ui/anim/CanvasAnimationManager.h"

// Call this after the hide tweens have started; with none running, the next Update deactivates the
// canvas. A repeated request adds no second entry.
void AnimationManagerK::HideWhenDone(CanvasAnimationManager& canvas) {
    needHideObj = canvas.gameObject();
    for (auto& h : hiding_)
        if (h.Get() == &canvas) return;
    hiding_.emplace_back(&canvas);
}

void AnimationManagerK::KeepShown(CanvasAnimationManager& canvas) {
    std::erase_if(hiding_, [&](const gh::Ref<CanvasAnimationManager>& h) { return h.Get() == &canvas; });
    if (needHideObj.Get() == canvas.gameObject()) needHideObj.Reset();
}

bool AnimationManagerK::IsWaitingToHide(const gh::SceneObject& canvas) const {
    return std::any_of(hiding_.begin(), hiding_.end(),
                       [&](const gh::Ref<CanvasAnimationManager>& h) { return h && h->gameObject() == &canvas; });
}

void AnimationManagerK::Start() {
    allAnimCount = 0;
    animDoneCount = 0;
}

void AnimationManagerK::Update() {
    // Canvases are deactivated after the sweep, so nothing triggered by SetActive can alter
    // hiding_ while erase_if walks it.
    std::vector<gh::SceneObject*> done;
    std::erase_if(hiding_, [&](const gh::Ref<CanvasAnimationManager>& h) {
        CanvasAnimationManager* canvas = h.Get();
        if (!canvas) return true;
        if (canvas->runningTweens() > 0) return false;
        done.push_back(canvas->gameObject());
        return true;
    });
    for (gh::SceneObject* canvas : done) {
        canvas->SetActive(false);
        if (needHideObj.Get() == canvas) needHideObj.Reset();
    }

    // The zero test keeps an idle manager, where 0 equals 0, from firing every frame.
    if (animDoneCount != 0 && animDoneCount == allAnimCount) {
        animDoneCount = 0;
        canAnim = true;
        if (type1 != kNoCanvas) {
            CanvasTypeK next = type1;
            // Cleared before Show, so a screen queued during that call is not wiped.
            type1 = kNoCanvas;
            UIManagerK::Instance().Show(next);
        }
    }
}

void AnimationManagerK::Describe(gh::TypeBuilder<AnimationManagerK>& t) {
    t.Field("type1", &AnimationManagerK::type1)
        .Field("needHideObj", &AnimationManagerK::needHideObj)
        .Optional()
        .Field("allAnimCount", &AnimationManagerK::allAnimCount)
        .Field("animDoneCount", &AnimationManagerK::animDoneCount)
        .Field("canAnim", &AnimationManagerK::canAnim);
}
