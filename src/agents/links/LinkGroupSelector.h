#pragma once
// The link that ends a stop at a station, room or exit: it waits, where the point serves a
// station, until the station's clip is paused for a worker; holds the agent for the stay time
// (the station's work time); and chooses the group the agent goes to next.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sched/Routine.h"
#include "src/agents/links/LinkBase.h"
#include "src/state/HubLinks.h"

class AgentStation;
class LinkGroupMustPass;
class TargetGroupBase;

class LinkGroupSelector : public LinkBase, public VipWaitHook {
public:
    bool FormatRotation = false;
    bool WaitWhileNoToGo = false;
    float WaitingTime = -1.0f;  // seconds to wait for the station; -1 without end
    int waittingCount = 0;
    float addTime = 0.0f;
    bool isReached = false;
    gh::Ref<OxAILerp> curAI;
    gh::Ref<LinkGroupMustPass> linkGroupMustPass;
    gh::Ref<TargetGroupBase> selfGroup;
    gh::Ref<TargetGroupBase> minGroup;
    bool hasLinkGetOnNotify = false;
    bool hasLinkSpawnAI = false;
    bool hasAngryTarget = false;
    bool hasMachineBase = false;
    float pollWait = 0.1f;

    LinkGroupSelector() = default;
    LinkGroupSelector(const LinkGroupSelector& o);

    // The station this point serves (either map), once StartDelay has looked.
    AgentStation* machineBase() const;

    void QueueNumChanged() override { LinkBase::QueueNumChanged(); }
    void Run(OxAILerp* agent) override;
    void Next(OxAILerp* agent) override;

    void RunReal(OxAILerp* agent);
    void UpdateDelayTime(float time);
    void WaitingAngryAction();
    TargetGroupBase* GetNextTargetGroupNormal();
    void StartDelay();

    // The VIP visitor's stay (the hub sets it while the visitor offer shows).
    void SetDelayTime(float seconds) override { DelayTime = seconds; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(gh::TypeBuilder<LinkGroupSelector>& t);

private:
    int InitialCount() const { return static_cast<int>(WaitingTime * 10.0f); }
    void GiveUp(OxAILerp* agent);
    void InsertChoice(OxAILerp* agent);
    std::function<void()> AngryOrNone();
    gh::Routine WaitForMachine(gh::Ref<OxAILerp> agent);
    gh::Routine SquareUpNextFrame(gh::Ref<OxAILerp> agent);

    bool badWeightLogged_ = false;
    bool noPhaseLogged_ = false;
    bool noChoiceLogged_ = false;
    std::vector<gh::Ref<TargetGroupBase>> open_;  // the next groups the held agent may still enter
    bool noMustPassLogged_ = false;
};
