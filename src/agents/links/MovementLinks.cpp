/*
 * Releases agents from points, at once or after a wait, or has them removed. The links' Run
 * methods mark the point reached through LinkBase::Run before they act. LinkAutoGo and
 * LinkRotateEnable look for a LinkGroupSelector in Awake and, if one is on the object, leave the
 * release to it, since both would otherwise send the agent on. LinkRotateDisable is a plain
 * component that works through the point's reach delegate instead.
 */
#include "src/agents/links/MovementLinks.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/links/LinkGroupSelector.h"
#include "src/agents/routes/TargetBase.h"
#include "src/agents/routes/TargetPoint.h"

// ---------------------------------------------------------------- LinkAutoGo

void LinkAutoGo::Awake() {
    LinkBase::Awake();
    hasSelector = GetComponent<LinkGroupSelector>() != nullptr;
}

void LinkAutoGo::Run(OxAILerp* ai) {
    LinkBase::Run(ai);
    if (!hasSelector) Next(ai);
}

// Only starts the wait: the point stays marked as reached, and the leave callbacks come when the
// delay is over. The delay is passed by value, so changing DelayTime does not affect an agent
// already waiting.
void LinkAutoGo::Next(OxAILerp* ai) {
    if (ai) StartRoutine(GoAfterDelay(gh::Ref<OxAILerp>(ai), DelayTime));
}

gh::Routine LinkAutoGo::GoAfterDelay(gh::Ref<OxAILerp> ai, float delay) {
    co_await gh::Wait::Seconds(delay);
    OxAILerp* a = ai.Get();
    if (!a) co_return;
    LinkBase::Next(a);
    if (TargetBase* t = Target.Get()) t->CallBack(a, nullptr);
}

void LinkAutoGo::Describe(gh::TypeBuilder<LinkAutoGo>& t) { t.Base<LinkBase>(); }

// ---------------------------------------------------------------- LinkDestroy

void LinkDestroy::Run(OxAILerp* ai) {
    LinkBase::Run(ai);
    if (!ai) return;
    // A second arrival waits its own time; the first is not forgotten.
    waiting_.push_back({gh::Ref<OxAILerp>(ai), 0.0f});
    curAI = gh::Ref<OxAILerp>(ai);
    isReached = true;
}

void LinkDestroy::Update() {
    if (!isReached) return;
    const float dt = gh::Time::deltaTime();
    // The index moves on only when nothing is erased, because erasing shifts the next entry into
    // the same place.
    for (std::size_t i = 0; i < waiting_.size();) {
        Waiting& w = waiting_[i];
        w.waited += dt;
        if (w.waited < DelayTime) {
            ++i;
            continue;
        }
        // Copied out first, since w no longer refers to this entry after the erase.
        gh::Ref<OxAILerp> ai = w.ai;
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
        if (TargetBase* t = Target.Get()) {
            // The point is freed even if the agent has disappeared during its wait; otherwise it
            // would stay occupied.
            t->SetIsEmpty(true);
            if (OxAILerp* a = ai.Get()) t->CallBackForDestroyFirstAI(a);
        }
    }
    // Mirrors the longest wait, as entries are kept in order of arrival.
    addTime = waiting_.empty() ? 0.0f : waiting_.front().waited;
    isReached = !waiting_.empty();
    if (!isReached) curAI = {};
}

void LinkDestroy::Describe(gh::TypeBuilder<LinkDestroy>& t) { t.Base<LinkBase>(); }

// ---------------------------------------------------------------- LinkRotateEnable

void LinkRotateEnable::Awake() {
    LinkBase::Awake();
    hasSelector = GetComponent<LinkGroupSelector>() != nullptr;
}

void LinkRotateEnable::Run(OxAILerp* ai) {
    LinkBase::Run(ai);
    if (!ai) return;
    ai->ResetRotateDirection();
    if (!hasSelector)
        if (TargetBase* t = Target.Get()) t->CallBack(ai, nullptr);
}

void LinkRotateEnable::Describe(gh::TypeBuilder<LinkRotateEnable>& t) { t.Base<LinkBase>(); }

// ---------------------------------------------------------------- LinkSpeedChange

void LinkSpeedChange::Awake() {
    LinkBase::Awake();
    // Written as a negation so that NaN is reported too, not only zero and negative values.
    if (!(SpeedScale > 0.0f))
        gh::Log::Error("LinkSpeedChange at " + gameObject()->name + ": SpeedScale must be above 0 (is " +
                       std::to_string(SpeedScale) + "); speeds are left unchanged");
}

void LinkSpeedChange::Run(OxAILerp* ai) {
    LinkBase::Run(ai);
    TargetBase* t = Target.Get();
    if (t) t->SetIsEmpty(true);
    if (!ai) return;
    // The factor multiplies the current speed and nothing here restores it: a speed of 2 passing
    // two links of 0.5 ends at 0.5.
    if (SpeedScale > 0.0f) ai->speed *= SpeedScale;
    if (t) t->CallBack(ai, nullptr);
}

void LinkSpeedChange::Describe(gh::TypeBuilder<LinkSpeedChange>& t) {
    t.Base<LinkBase>().Field("SpeedScale", &LinkSpeedChange::SpeedScale);
}

// ---------------------------------------------------------------- LinkRotateDisable

void LinkRotateDisable::Start() {
    // Assigning replaces whatever delegate the point held before.
    if (auto* p = GetComponent<TargetPoint>())
        p->OnReachedAction = Oxbow::OxDelegate<OxAILerp*>(this, &LinkRotateDisable::DisableRotate);
}

void LinkRotateDisable::DisableRotate(OxAILerp* ai) {
    if (ai) ai->ReverseRotateDirection();
}

void LinkRotateDisable::Describe(gh::TypeBuilder<LinkRotateDisable>& t) { t.Base<gh::Component>(); }
