#pragma once
// The base of the screens' tween components (MoveK, FadeK): a value that slides to `valueDes`
// and back to `startValue`, one direction per Show. A tween started the other way kills the
// running one, so only the last direction completes; each completion is counted for the
// canvas the component belongs to (CanvasAnimationManager), which is how a hidden canvas knows
// that its own hide has ended.

#include "engine/reflect/TypeInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/DebugSetting.h"
#include "engine/tween/Tween.h"
#include "src/ui/anim/AnimationTypes.h"

class CanvasAnimationManager;

// The part of a tween component that does not depend on its value type.
class TweenQorvCounter : public gh::Component {
public:
    // The canvas whose completions this component counts (set by its CanvasAnimationManager).
    void SetOwner(CanvasAnimationManager* owner);
    // Kills the running tween without its completion.
    void KillRunning();
    // A tween started by the last Show is still running.
    bool IsRunning() const { return running_.IsActive(); }

protected:
    TweenQorvCounter() = default;
    TweenQorvCounter(const TweenQorvCounter&) = default;

    // Starts `tween` as the running one, with the completion count.
    void Run(gh::Tween tween);
    void Completed();

    gh::Tween running_;
    gh::Ref<CanvasAnimationManager> owner_;
};

template <class T>
class TweenQorvBase : public TweenQorvCounter {
public:
    float duration = 0.3f;
    T valueDes{};
    AnimationTypeQorv animaitonType = AnimationTypeQorv::Recttransform;
    gh::Ease forewardEaseType = gh::Ease::InCubic;
    gh::Ease backwardEaseType = gh::Ease::OutCubic;
    bool isForward = true;  // the direction of the next Show
    T startValue{};

    virtual void Foreward() = 0;
    virtual void Backward() = 0;

    // Toggles: forward to valueDes, then back to startValue on the next call.
    void Show() {
        if (isForward) {
            isForward = false;
            Foreward();
        } else {
            isForward = true;
            Backward();
        }
    }

    // Developer key: Space toggles by hand.
    void Update() override {
        if (gh::DebugSetting::DeveloperKeyDown(gh::KeyCode::Space)) Show();
    }

protected:
    TweenQorvBase() = default;
    TweenQorvBase(const TweenQorvBase&) = default;

    template <class D>
    static void DescribeBase(gh::TypeBuilder<D>& t) {
        t.Field("duration", &TweenQorvBase::duration)
            .Field("valueDes", &TweenQorvBase::valueDes)
            .Field("animaitonType", &TweenQorvBase::animaitonType)
            .Field("forewardEaseType", &TweenQorvBase::forewardEaseType)
            .Field("backwardEaseType", &TweenQorvBase::backwardEaseType)
            .Field("isForward", &TweenQorvBase::isForward)
            .Field("startValue", &TweenQorvBase::startValue)
            .Method("Show", &TweenQorvBase::Show)
            .Method("Foreward", &TweenQorvBase::Foreward)
            .Method("Backward", &TweenQorvBase::Backward);
    }
};
