/*
 * Holds one agent in a seat from arrival until it moves on. OnReached starts the links; CallBack
 * later asks the agent to move and frees the seat only when it got a next point. Otherwise the
 * caller's waiting action or the retry routine takes over, and the seat stays taken meanwhile.
 * Take points also flip another seat's state through handlers hooked up by their group.
 */
#include "src/agents/routes/TargetPoint.h"

#include "src/agents/OxAILerp.h"
#include "src/agents/links/LinkBase.h"

void TargetPoint::OnReached(OxAILerp* agent) {
    if (LinkBase* link = LinkObject.Get()) link->Run(agent);
    if (LinkBase* selector = LinkSelector.Get()) selector->Run(agent);
    if (OnReachedAction.IsAlive()) OnReachedAction.Invoke(agent);
}

void TargetPoint::CallBack(OxAILerp* agent, const WaitingAction& waitingAction) {
    if (!agent) return;
    IsBinded = false;
    agent->MoveToNextTarget(false);
    // ToTarget means a next point was found. Freeing earlier would offer the seat to a second
    // agent.
    if (agent->AIState == AIStateEnum::ToTarget) {
        FreeSeat();
        return;
    }
    if (waitingAction) {
        waitingAction();
        return;
    }
    StartRoutine(RetryUntilGone(gh::Ref<OxAILerp>(agent)));
}

gh::Routine TargetPoint::RetryUntilGone(gh::Ref<OxAILerp> agent) {
    for (;;) {
        co_await gh::Wait::Seconds(retryWait);
        OxAILerp* a = agent.Get();
        // An agent destroyed during the wait reads as null here and ends the loop.
        if (!a) co_return;
        a->MoveToNextTarget(false);
        if (a->AIState == AIStateEnum::ToTarget) {
            FreeSeat();
            co_return;
        }
    }
}

void TargetPoint::CallBackForDestroyFirstAI(OxAILerp* agent) {
    FreeSeat();
    if (agent) agent->DestroySelf();
}

void TargetPoint::CallBackForGetOn(OxAILerp* /*agent*/) { FreeSeat(); }

void TargetPoint::Describe(gh::TypeBuilder<TargetPoint>& t) { t.Base<TargetBase>(); }

void TargetTakePoint::Init() {
    // The groups read LinkTarget, so the taken seat has to be copied there for their choices and
    // counts.
    LinkTarget = TargetTaken;
    LinkObject = gh::Ref<LinkBase>(GetComponent<LinkBase>());
}

void TargetTakePoint::SetEmptyTrue(OxAILerp* /*agent*/) {
    if (TargetBase* t = TargetTaken.Get()) {
        t->isEmpty = true;
        t->ExtraWeight = 1.0f;
    }
}

void TargetTakePoint::SetEmptyFalse(OxAILerp* /*agent*/) {
    if (TargetBase* t = TargetTaken.Get()) {
        t->isEmpty = false;
        t->ExtraWeight = 0.0f;
    }
}

void TargetTakePoint::Describe(gh::TypeBuilder<TargetTakePoint>& t) {
    t.Base<TargetPoint>().Field("TargetTaken", &TargetTakePoint::TargetTaken);
}
