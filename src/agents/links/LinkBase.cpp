/*
 * Keeps a target point's reached flag and its callbacks in step: Run sets the flag and Next clears
 * it before the subscribers are invoked, so a callback already sees the new state.
 */
#include "src/agents/links/LinkBase.h"

#include "src/agents/routes/TargetBase.h"
#include "src/agents/routes/TargetQueue.h"

void LinkBase::FindTarget() {
    Target = gh::Ref<TargetBase>(GetComponent<TargetBase>());
    isQueue = dynamic_cast<TargetQueue*>(Target.Get()) != nullptr;
}

void LinkBase::Awake() {
    FindTarget();
    if (TargetBase* t = Target.Get())
        if (!t->LinkObject) t->LinkObject = gh::Ref<LinkBase>(this);
}

void LinkBase::QueueNumChanged() {
    const std::size_t n = QueueNumChangeAction.size();
    // A handler added during the loop waits for the next change, and the live size is tested too
    // in case handlers remove entries. The delegate is copied, so a change to the vector cannot
    // destroy the one being invoked.
    for (std::size_t i = 0; i < n && i < QueueNumChangeAction.size(); ++i) {
        Oxbow::OxDelegate<> h = QueueNumChangeAction[i];
        h.Invoke();
    }
}

void LinkBase::Run(OxAILerp* agent) {
    if (TargetBase* t = Target.Get()) t->IsReach = true;
    RunAction.Invoke(agent);
}

void LinkBase::Next(OxAILerp* agent) {
    if (TargetBase* t = Target.Get()) t->IsReach = false;
    NextAction.Invoke(agent);
}

void LinkBase::Describe(gh::TypeBuilder<LinkBase>& t) {
    t.Base<gh::Component>().Field("DelayTime", &LinkBase::DelayTime).Field("TimeScale", &LinkBase::TimeScale);
}
