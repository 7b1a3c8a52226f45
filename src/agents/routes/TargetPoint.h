#pragma once
// A single seat: one agent at a time. TargetTakePoint is a seat that takes an agent from, or gives
// one to, another seat (TargetTaken).

#include "engine/sched/Routine.h"
#include "src/agents/routes/TargetBase.h"

class TargetPoint : public TargetBase {
public:
    Oxbow::OxDelegate<OxAILerp*> OnReachedAction;  // set by the reversing link
    float retryWait = 1.0f;

    TargetPoint() = default;
    TargetPoint(const TargetPoint& o) : TargetBase(o), retryWait(o.retryWait) {}

    float Weight() override { return ExtraWeight + 1.0f; }
    bool IsFull() override { return !IsEmpty(); }
    int TotalAICount() override { return IsEmpty() ? 0 : 1; }
    void AngryFace(OxAILerp* agent) override { AngryAction.Invoke(agent); }
    void CallBackForGetOn(OxAILerp* agent) override;
    void Init() override {}
    void OnReached(OxAILerp* agent) override;
    void CallBack(OxAILerp* agent, const WaitingAction& waitingAction) override;
    void CallBackForDestroyFirstAI(OxAILerp* agent) override;

    static void Describe(gh::TypeBuilder<TargetPoint>& t);

private:
    gh::Routine RetryUntilGone(gh::Ref<OxAILerp> agent);
};

class TargetTakePoint : public TargetPoint {
public:
    gh::Ref<TargetBase> TargetTaken;

    void Init() override;
    // The taken seat becomes empty / taken (its fields written directly: no group side effects).
    void SetEmptyTrue(OxAILerp* agent);
    void SetEmptyFalse(OxAILerp* agent);

    static void Describe(gh::TypeBuilder<TargetTakePoint>& t);
};
