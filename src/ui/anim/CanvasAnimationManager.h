#pragma once
// CanvasAnimationManager: on the root object of a screen's canvas, the screen manager's handle
// on the canvas's animations: its MoveK and FadeK tweens and its QorvPanelAnim panels, collected
// from its object and below when it is created. It counts the completions of the tweens it
// started last, so that a hidden canvas is made inactive when its own hide tweens have ended.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

class MoveK;
class FadeK;
class QorvPanelAnim;

class CanvasAnimationManager : public gh::Component {
public:
    std::vector<gh::Ref<MoveK>> animArr;
    std::vector<gh::Ref<FadeK>> animArr2;
    std::vector<gh::Ref<QorvPanelAnim>> animQorvArr;

    void Awake() override;

    // Toggles every tween (MoveK first, then FadeK, in collection order) and counts how many
    // started into AnimationManagerK.allAnimCount.
    void Show();
    // StartShow on every panel animation.
    void ShowK();
    // StartHide on every panel animation, then the end callback through the last one.
    void HideK();

    // Tweens of the last Show still running.
    int runningTweens() const { return running_; }
    // A tween of the last Show has completed.
    void TweenCompleted();

    static void Describe(gh::TypeBuilder<CanvasAnimationManager>& t);

private:
    int running_ = 0;
};
