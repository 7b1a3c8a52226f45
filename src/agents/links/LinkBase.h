#pragma once
// The link on a target point: Run marks the point reached and runs the reach callbacks the
// actions subscribed to; Next marks it left and runs the leave callbacks. Link kinds decide when
// Next comes and how the point lets the agent go.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "src/agents/AgentCallbacks.h"

class OxAILerp;
class TargetBase;

class LinkBase : public gh::Component {
public:
    float DelayTime = 1.0f;  // seconds an agent is held, for links that hold it
    gh::Ref<TargetBase> Target;
    AgentCallbacks RunAction;   // reach callbacks
    AgentCallbacks NextAction;  // leave callbacks
    std::vector<Oxbow::OxDelegate<>> QueueNumChangeAction;
    float TimeScale = 1.0f;
    bool isQueue = false;

    virtual void QueueNumChanged();
    virtual void Run(OxAILerp* agent);
    virtual void Next(OxAILerp* agent);
    // A vehicle boarding link (LinkGetOnNotify): reservations favour the seat with the most riders.
    virtual bool IsGetOnNotify() const { return false; }
    // A spawn link (LinkSpawnAI, LinkSpawnAIGetOn): it lets agents go itself.
    virtual bool IsSpawnAI() const { return false; }

    void Awake() override;

    static void Describe(gh::TypeBuilder<LinkBase>& t);

protected:
    LinkBase() = default;
    LinkBase(const LinkBase& o) : gh::Component(o), DelayTime(o.DelayTime), TimeScale(o.TimeScale) {}
    // Target and isQueue from the point on this object (without registering with it).
    void FindTarget();
};
