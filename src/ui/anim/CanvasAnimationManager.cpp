/*
 * Collects a canvas's tweens and panels in Awake and starts them as a group. Show counts the
 * tweens that really started, and TweenCompleted then lowers the canvas's own count and raises the
 * shared one, which AnimationManagerK checks each frame. Panels go through ShowK and HideK and are
 * not counted.
 */
#include "src/ui/anim/CanvasAnimationManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/ui/anim/AnimationManagerK.h"
#include "src/ui/anim/FadeK.h"
#include "src/ui/anim/MoveK.h"
#include "src/ui/anim/QorvPanelAnim.h"

void CanvasAnimationManager::Awake() {
    animArr.clear();
    animArr2.clear();
    animQorvArr.clear();
    for (MoveK* m : gameObject()->GetComponentsInChildren<MoveK>(true)) {
        m->SetOwner(this);
        animArr.emplace_back(m);
    }
    // A FadeK whose own Awake has not run has no canvasGroup yet, so the group is then looked up
    // on its object.
    for (FadeK* f : gameObject()->GetComponentsInChildren<FadeK>(true)) {
        f->SetOwner(this);
        animArr2.emplace_back(f);
        // Faded canvases start see-through; their first show fades them in.
        if (gh::CanvasGroup* group = f->canvasGroup.Get()) group->alpha = 0.0f;
        else if (auto* g = f->gameObject()->GetComponent<gh::CanvasGroup>()) g->alpha = 0.0f;
    }
    for (QorvPanelAnim* p : gameObject()->GetComponentsInChildren<QorvPanelAnim>(true)) animQorvArr.emplace_back(p);
}

void CanvasAnimationManager::Show() {
    running_ = 0;
    for (auto& m : animArr)
        if (MoveK* move = m.Get()) {
            move->Show();
            if (move->IsRunning()) ++running_;
        }
    for (auto& f : animArr2)
        if (FadeK* fade = f.Get()) {
            fade->Show();
            // Only running tweens count: a fade without a canvas group starts nothing, and
            // counting it would leave a total that completions never reach.
            if (fade->IsRunning()) ++running_;
        }
    AnimationManagerK& anim = AnimationManagerK::Instance();
    anim.allAnimCount = running_;
    anim.animDoneCount = 0;
    anim.canAnim = false;
}

void CanvasAnimationManager::ShowK() {
    for (auto& p : animQorvArr)
        if (QorvPanelAnim* panel = p.Get()) panel->StartShow();
}

void CanvasAnimationManager::HideK() {
    QorvPanelAnim* last = nullptr;
    for (auto& p : animQorvArr)
        if (QorvPanelAnim* panel = p.Get()) {
            panel->StartHide();
            last = panel;
        }
    // The end callback is made once, after every panel has begun hiding, and not at all when there
    // are no panels.
    if (last) last->CallEndFunc();
}

void CanvasAnimationManager::TweenCompleted() {
    if (running_ > 0) --running_;
    if (AnimationManagerK* anim = AnimationManagerK::Existing()) ++anim->animDoneCount;
}

void CanvasAnimationManager::Describe(gh::TypeBuilder<CanvasAnimationManager>& t) {
    t.Method("Show", &CanvasAnimationManager::Show)
        .Method("ShowK", &CanvasAnimationManager::ShowK)
        .Method("HideK", &CanvasAnimationManager::HideK);
}
