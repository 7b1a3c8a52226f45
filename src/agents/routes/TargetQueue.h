#pragma once
// A line of agents before a station, an entrance, a lounge or a gym. Only the head runs the
// point's links; when it is let go everyone behind moves up one place. The line refuses agents
// once it holds LimitCount (promised agents count), sending them to the group's angry target, and
// weighs 5 more while its station holds a car body.

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/sched/Routine.h"
#include "src/agents/routes/TargetBase.h"

class ActionAICounter;
class AgentStation;

enum class TargetDirectionEnum : std::int32_t {
    XP = 0,
    XN = 1,
    ZP = 2,
    ZN = 3,
};
std::span<const gh::EnumEntry<TargetDirectionEnum>> DescribeEnum(TargetDirectionEnum*);

class TargetQueue : public TargetBase {
public:
    int MaxQueuePosCount = 11;
    int LimitCount = 5;
    bool hasAnimMachine = false;
    std::deque<gh::Ref<OxAILerp>> AIQueue;  // head first
    int OrderCount = 0;                     // promised agents not yet arrived
    TargetDirectionEnum QueueDirection = TargetDirectionEnum::ZP;
    float QueueInterval = 2.0f;
    std::vector<gh::Vec3> AIQueuePosList;  // index 0 is the head's place
    gh::Ref<ActionAICounter> aiCounter;
    bool hasAICounter = false;
    float angryRetryWait = 1.0f;
    float headRetryWait = 1.0f;
    gh::Vec3 direction;
    int ID = 0;

    TargetQueue() = default;
    TargetQueue(const TargetQueue& o);

    bool HasEmptyQueueSeat() const { return static_cast<int>(AIQueue.size()) < LimitCount; }
    // The station served, found through the work point's station action (either map).
    AgentStation* machineBase() const;

    float Weight() override;
    bool IsFull() override { return TotalAICount() >= LimitCount; }
    int TotalAICount() override { return static_cast<int>(AIQueue.size()) + OrderCount; }
    void AddOrderCount() override { ++OrderCount; }
    void SubOrderCount() override;
    gh::Vec3 GetQueuePosByIndex(int index) override;
    void AngryFace(OxAILerp* agent) override { AngryAction.Invoke(agent); }
    void CallBackForGetOn(OxAILerp* agent) override;
    void NotifyAIQueueCallBack() override;
    void Init() override;
    void OnReached(OxAILerp* agent) override;
    void CallBack(OxAILerp* agent, const WaitingAction& waitingAction) override;
    void CallBackForDestroyFirstAI(OxAILerp* agent) override;

    void UpdateQueueNum(const std::string& text);
    void UpdateQueueNumNow() { UpdateQueueNum(""); }
    void UpdateAICounter();
    void InitDelay();
    int GetWeight02();
    // Sets the line's limit, clamped to its places (logged when clamped).
    void SetLimit(int limit);

    void Awake() override;
    void OnEnable() override;

    static void Describe(gh::TypeBuilder<TargetQueue>& t);

private:
    gh::Routine AngryRetry(gh::Ref<OxAILerp> agent);
    gh::Routine HeadRetry(gh::Ref<OxAILerp> agent);
    bool MoveUp(OxAILerp* agent);
    void HeadLeaves(bool tellSelector);
    void MarkEmptyIfNobody(bool tellSelector);
    int IndexOf(OxAILerp* agent) const;

};
