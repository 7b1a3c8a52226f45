/*
 * Turns a preset into tweens on a panel's rectangle and runs the panel's events from a timer
 * beside them. StartShow and StartHide stop the previous run, then Play starts the tweens and,
 * where callbacks are wanted, RunCallbacks starts a routine that leads to StartFunc or EndFunc.
 * Tweens and routine share only the preset, so StopRunning has to end both. The free functions
 * hold no panel state, and QorvBtnAnim uses two of them as well.
 */
#include "src/ui/anim/QorvPanelAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/DebugSetting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "src/framework/Coroutiner.h"
#include "src/ui/UIManagerK.h"

// The parameters are taken by value because the routine outlives the call that starts it; its
// copies keep the preset and callbacks alive across the waits.
gh::Routine PresetCallbackRoutine(std::shared_ptr<gh::UIPreset> preset, std::function<void()> onStart,
                                  std::function<void()> onEnd) {
    if (!preset || !preset->enabled()) co_return;
    const float delay = preset->startDelay();
    co_await gh::Wait::RealSeconds(delay);
    if (onStart) onStart();
    // The total includes the delay: with a delay of 0.2 and a total of 0.5, onStart runs at 0.2 s
    // and onEnd 0.3 s later, at 0.5 s.
    co_await gh::Wait::RealSeconds(preset->totalDuration() - delay);
    if (onEnd) onEnd();
}

gh::PresetTarget PresetTargetOf(gh::RectTransform& rect) {
    // The setters capture this Ref by value and test it on each call, so a tween that outlives the
    // rectangle writes nothing.
    gh::Ref<gh::RectTransform> r(&rect);
    gh::PresetTarget t;
    t.target = rect.gameObject();
    t.setPosition = [r](const gh::Vec3& p) {
        if (r) r->SetAnchoredPosition3D(p);
    };
    t.setRotation = [r](const gh::Vec3& e) {
        if (r) r->transform()->SetLocalEulerAngles(e);
    };
    t.setScale = [r](const gh::Vec3& s) {
        if (r) r->transform()->localScale = s;
    };
    t.setAlpha = [r](float a) {
        if (!r) return;
        // Looked up on each call. A canvas group wins over an image, whose own alpha then stays as
        // it was; with neither, the fade has no effect.
        if (auto* group = r->gameObject()->GetComponent<gh::CanvasGroup>()) {
            group->alpha = a;
        } else if (auto* image = r->gameObject()->GetComponent<gh::Image>()) {
            image->color.a = a;
        }
    };
    return t;
}

gh::PresetFrame PresetFrameOf(gh::RectTransform& rect) {
    gh::PresetFrame f;
    gh::Canvas* canvas = rect.gameObject()->GetComponentInParent<gh::Canvas>();
    // A nested canvas is measured by its root. With no canvas above the rectangle, canvasSize
    // keeps the default of PresetFrame.
    if (canvas) f.canvasSize = canvas->rootCanvas() ? canvas->rootCanvas()->canvasSize() : canvas->canvasSize();
    gh::Rect r = rect.rect();
    f.rectSize = {r.width, r.height};
    f.pivot = rect.pivot;
    return f;
}

void QorvPanelAnim::Awake() {
    img = gameObject()->GetComponent<gh::Image>();
    rect = gameObject()->GetComponent<gh::RectTransform>();
    isInit = true;
    // A show started here records the frame, so if OnEnable follows in the same frame its
    // StartShow returns early.
    if (BehaviorAtStart == UIViewStartBehavior::Show)
        StartShow();
    else if (BehaviorAtStart == UIViewStartBehavior::Hide)
        StartHide();
}

void QorvPanelAnim::OnEnable() {
    StartShow();
}

void QorvPanelAnim::Update() {
    if (gh::DebugSetting::DeveloperKeyDown(gh::KeyCode::Q)) StartShow();
    if (gh::DebugSetting::DeveloperKeyDown(gh::KeyCode::E)) StartHide();
}

// callback_ is 0 when no routine is kept. It is not reset when a routine finishes by itself, so
// Stop can also be given the id of a finished one.
void QorvPanelAnim::StopRunning() {
    for (gh::Tween& t : running_) t.Kill();
    running_.clear();
    if (callback_) Oxbow::Coroutiner::Stop(callback_);
    callback_ = 0;
}

void QorvPanelAnim::Play(gh::UIAnimKind kind, const std::shared_ptr<gh::UIPreset>& preset) {
    gh::RectTransform* r = rect.Get();
    if (!preset || !r) return;
    const gh::PresetTarget target = PresetTargetOf(*r);
    // Only active tweens are stored, so a channel that started nothing leaves no entry to kill.
    auto keep = [this](gh::Tween t) {
        if (t.IsActive()) running_.push_back(t);
    };
    const gh::UIPreset& p = *preset;
    // Punches need only the start values; they use no frame and leave alpha alone.
    if (kind == gh::UIAnimKind::Punch) {
        keep(gh::UIPresetPlayer::PunchMove(p, target, StartPosition));
        keep(gh::UIPresetPlayer::PunchRotate(p, target, StartRotation));
        keep(gh::UIPresetPlayer::PunchScale(p, target, StartScale));
    } else {
        // The frame is measured once, as the tweens start, so a later change of canvas or
        // rectangle size does not shift the end points of this run.
        const gh::PresetFrame frame = PresetFrameOf(*r);
        keep(gh::UIPresetPlayer::Move(p, target, p.MoveFrom(frame, StartPosition), p.MoveTo(frame, StartPosition)));
        keep(gh::UIPresetPlayer::Rotate(p, target, p.RotateFrom(StartRotation), p.RotateTo(StartRotation)));
        keep(gh::UIPresetPlayer::Scale(p, target, p.ScaleFrom(StartScale), p.ScaleTo(StartScale)));
        keep(gh::UIPresetPlayer::Fade(p, target, p.FadeFrom(StartAlpha), p.FadeTo(StartAlpha)));
    }
}

void QorvPanelAnim::RunCallbacks(std::shared_ptr<gh::UIPreset> preset, bool start, bool end) {
    // The routine may still be waiting when the panel is destroyed, so the callbacks hold a Ref
    // and check it instead of capturing this.
    gh::Ref<QorvPanelAnim> self(this);
    std::function<void()> onStart, onEnd;
    if (start)
        onStart = [self] {
            if (self) self->StartFunc();
        };
    if (end)
        onEnd = [self] {
            if (self) self->EndFunc();
        };
    // A callback left empty is skipped by the routine but its wait is not: a show still waits out
    // the whole duration after StartFunc.
    callback_ = Oxbow::Coroutiner::Start(PresetCallbackRoutine(std::move(preset), onStart, onEnd));
}

void QorvPanelAnim::StartShow() {
    // Enabling the panel and the manager's ShowK come in the same frame: one show.
    const int frame = gh::Time::frameCount();
    if (shownInFrame_ == frame) return;
    // Recorded before the kind is checked, so a call that plays nothing also uses up the frame.
    shownInFrame_ = frame;
    if (gh::Image* image = img.Get()) image->raycastTarget = true;
    // Other kinds, such as None, return before StopRunning: a run under way goes on and no
    // callbacks start.
    if (animTypeShow != gh::UIAnimKind::Punch && animTypeShow != gh::UIAnimKind::Show &&
        animTypeShow != gh::UIAnimKind::Hide)
        return;
    StopRunning();
    if (animTypeShow == gh::UIAnimKind::Punch) {
        Play(gh::UIAnimKind::Punch, animShow);
        RunCallbacks(animShow, true, false);
    } else if (rect) {
        Play(animTypeShow, animShow);
        RunCallbacks(animShow, true, false);
    }
}

void QorvPanelAnim::StartHide() {
    // Forgets the show so that another can start in the same frame: show, hide, show in frame 120
    // leaves 120, then -1, and the last call passes the check.
    shownInFrame_ = -1;
    if (gh::Image* image = img.Get()) image->raycastTarget = false;
    // Set before the kind is checked, so a panel without a hide animation reopens the gate too.
    if (UIManagerK* ui = UIManagerK::Existing()) ui->canShowPanel = true;
    if (animTypeHide != gh::UIAnimKind::Punch && animTypeHide != gh::UIAnimKind::Show &&
        animTypeHide != gh::UIAnimKind::Hide)
        return;
    StopRunning();
    if (animTypeHide == gh::UIAnimKind::Punch) {
        Play(gh::UIAnimKind::Punch, animHide);
        RunCallbacks(animHide, false, true);
    } else {
        // Only tweens start here. For these kinds EndFunc is reached through CallEndFunc.
        Play(animTypeHide, animHide);
    }
}

// Replaces the callback routine but leaves the tweens running. EndFunc comes after the full
// duration of animHide, counted from this call, and not at all if that preset is missing or
// disabled.
void QorvPanelAnim::CallEndFunc() {
    if (callback_) Oxbow::Coroutiner::Stop(callback_);
    RunCallbacks(animHide, false, true);
}

// isTest holds back this activation as well as the deactivation in EndFunc.
void QorvPanelAnim::StartFunc() {
    startEvent.Invoke();
    if (!isTest) gameObject()->SetActive(true);
}

// The order matters: listeners of endEvent find canShowPanel already true, and the object is
// switched off only after they have run.
void QorvPanelAnim::EndFunc() {
    if (UIManagerK* ui = UIManagerK::Existing()) ui->canShowPanel = true;
    endEvent.Invoke();
    if (!isTest) gameObject()->SetActive(false);
}

// running_, callback_ and shownInFrame_ are not registered, as they describe only the current run.
void QorvPanelAnim::Describe(gh::TypeBuilder<QorvPanelAnim>& t) {
    t.Field("isTest", &QorvPanelAnim::isTest)
        .Field("startEvent", &QorvPanelAnim::startEvent)
        .Field("endEvent", &QorvPanelAnim::endEvent)
        .Field("BehaviorAtStart", &QorvPanelAnim::BehaviorAtStart)
        .Field("animTypeShow", &QorvPanelAnim::animTypeShow)
        .Field("animTypeHide", &QorvPanelAnim::animTypeHide)
        .Field("animationDataShow", &QorvPanelAnim::animationDataShow)
        .Field("animationDataHide", &QorvPanelAnim::animationDataHide)
        .Field("animShow", &QorvPanelAnim::animShow)
        .Optional()
        .Field("animHide", &QorvPanelAnim::animHide)
        .Optional()
        .Field("rect", &QorvPanelAnim::rect)
        .Optional()
        .Field("StartPosition", &QorvPanelAnim::StartPosition)
        .Field("StartRotation", &QorvPanelAnim::StartRotation)
        .Field("StartScale", &QorvPanelAnim::StartScale)
        .Field("StartAlpha", &QorvPanelAnim::StartAlpha)
        .Field("isInit", &QorvPanelAnim::isInit)
        .Field("img", &QorvPanelAnim::img)
        .Optional()
        .Method("StartShow", &QorvPanelAnim::StartShow)
        .Method("StartHide", &QorvPanelAnim::StartHide)
        .Method("CallEndFunc", &QorvPanelAnim::CallEndFunc)
        .Method("StartFunc", &QorvPanelAnim::StartFunc)
        .Method("EndFunc", &QorvPanelAnim::EndFunc);
}
