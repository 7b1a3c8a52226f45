/*
 * Keeps one running tween per component and passes its completion on to the owning canvas, if
 * there is one.
 */
#include "src/ui/anim/TweenQorvBase.h"

#include "src/ui/anim/CanvasAnimationManager.h"

void TweenQorvCounter::SetOwner(CanvasAnimationManager* owner) {
    owner_ = owner;
}

void TweenQorvCounter::KillRunning() {
    running_.Kill();
    running_ = {};
}

void TweenQorvCounter::Run(gh::Tween tween) {
    KillRunning();
    gh::Ref<TweenQorvCounter> self(this);
    tween.SetTarget(gameObject()).OnComplete([self] {
        if (TweenQorvCounter* me = self.Get()) me->Completed();
    });
    running_ = tween;
}

void TweenQorvCounter::Completed() {
    // Cleared first, so IsRunning is already false when the owner handles the completion.
    running_ = {};
    if (CanvasAnimationManager* owner = owner_.Get()) owner->TweenCompleted();
}
