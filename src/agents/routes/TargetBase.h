#pragma once
// A target point of the routes: a seat (TargetPoint) or a line (TargetQueue). Groups hand points
// out (TargetGroupBase), agents walk to Position, and OnReached gives the agent to the point's
// links, which decide how long it stays and let it go through CallBack.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"
#include "src/agents/AgentCallbacks.h"

class OxAILerp;
class LinkBase;
class TargetGroupBase;

class TargetBase : public gh::Component {
public:
    // What the caller of CallBack runs when the agent gets no next point (none: the point retries).
    using WaitingAction = std::function<void()>;

    float ExtraWeight = 0.0f;  // 1 while empty, 0 while taken, once IsEmpty has been written
    gh::Vec3 Position;         // the object's world position when created
    bool IsReach = false;      // a link holds an arrived agent
    bool isEmpty = true;       // neither held by an agent nor promised to one
    bool ForceEmpty = false;   // handing the point out does not mark it taken
    bool isConnectFull = false;  // reserved for an agent coming down a must-pass chain
    bool IsBinded = false;       // paired by a pair group
    gh::Ref<LinkBase> LinkObject;
    gh::Ref<LinkBase> LinkSelector;
    gh::Ref<TargetBase> LinkTarget;
    gh::Ref<TargetGroupBase> Group;
    AgentCallbacks AngryAction;

    bool IsEmpty() const { return isEmpty; }
    void SetIsEmpty(bool value);
    bool IsConnectFull() const { return isConnectFull; }
    void SetIsConnectFull(bool value);

    virtual float Weight() = 0;
    virtual bool IsFull() { return false; }
    virtual int TotalAICount() = 0;
    virtual void AddOrderCount() {}
    virtual void SubOrderCount() {}
    virtual gh::Vec3 GetQueuePosByIndex(int /*index*/) { return gh::Vec3::zero(); }
    virtual void AngryFace(OxAILerp* /*agent*/) {}
    virtual void CallBackForGetOn(OxAILerp* /*agent*/) {}
    virtual void NotifyAIQueueCallBack() {}
    virtual void Init() = 0;
    virtual void OnReached(OxAILerp* agent) = 0;
    virtual void CallBack(OxAILerp* agent, const WaitingAction& waitingAction) = 0;
    virtual void CallBackForDestroyFirstAI(OxAILerp* agent) = 0;

    void Awake() override;
    void Start() override;

    static void Describe(gh::TypeBuilder<TargetBase>& t);

protected:
    // The seat is free again: empty, not reserved, its group not connect-full, not paired.
    void FreeSeat();
};
