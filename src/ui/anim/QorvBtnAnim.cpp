/*
 * Punches the button's rectangle in position, rotation and scale on a click, while a separate
 * routine runs the two callbacks at times taken from the preset. The tweens and the routine are
 * not tied together: both simply start in StartShow. SetButton replaces both callbacks at once,
 * and a null one is skipped.
 */
#include "src/ui/anim/QorvBtnAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/DebugSetting.h"
#include "src/framework/Coroutiner.h"

void QorvBtnAnim::Awake() {
    rect = gameObject()->GetComponent<gh::RectTransform>();
    btn = gameObject()->GetComponent<gh::Button>();
    if (gh::Button* b = btn.Get()) {
        b->interactable = true;
        b->onClick.AddListener(this, [this] { StartShow(); });
    }
}

void QorvBtnAnim::OnEnable() {
    if (gh::Button* b = btn.Get()) b->interactable = true;
}

void QorvBtnAnim::Update() {
    if (gh::DebugSetting::DeveloperKeyDown(gh::KeyCode::B)) StartShow();
}

void QorvBtnAnim::StartShow() {
    // The immediate path needs neither a preset nor a rectangle, and leaves actStart uncalled.
    if (doimmediately) {
        if (actEnd) actEnd();
        return;
    }
    gh::RectTransform* r = rect.Get();
    // Without a preset or rectangle the click ends here, with no callbacks.
    if (!animShow || !r) return;
    const gh::PresetTarget target = PresetTargetOf(*r);
    gh::UIPresetPlayer::PunchMove(*animShow, target, StartPosition);
    gh::UIPresetPlayer::PunchRotate(*animShow, target, StartRotation);
    gh::UIPresetPlayer::PunchScale(*animShow, target, StartScale);
    // The routine gets its own copies of the callbacks, so a later SetButton does not change a run
    // already under way.
    Oxbow::Coroutiner::Start(PresetCallbackRoutine(animShow, actStart, actEnd));
}

void QorvBtnAnim::SetButton(std::function<void()> act1, std::function<void()> act2) {
    actStart = std::move(act1);
    actEnd = std::move(act2);
}

void QorvBtnAnim::Describe(gh::TypeBuilder<QorvBtnAnim>& t) {
    t.Field("animationDataShow", &QorvBtnAnim::animationDataShow)
        .Field("animShow", &QorvBtnAnim::animShow)
        .Optional()
        .Field("rect", &QorvBtnAnim::rect)
        .Optional()
        .Field("StartPosition", &QorvBtnAnim::StartPosition)
        .Field("StartRotation", &QorvBtnAnim::StartRotation)
        .Field("StartScale", &QorvBtnAnim::StartScale)
        .Field("btn", &QorvBtnAnim::btn)
        .Optional()
        .Field("doimmediately", &QorvBtnAnim::doimmediately)
        .Method("StartShow", &QorvBtnAnim::StartShow);
}
