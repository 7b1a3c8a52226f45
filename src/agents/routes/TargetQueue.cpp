/*
 * Runs a line of agents standing on a fixed row of places. An arriving agent joins the back, or is
 * sent to an angry target when there is no seat; it walks to its place, waits, and runs the links
 * only at place 0. CallBack later moves the head on, and its departure pops the line and moves the
 * others up one place each. AIState tells OnReached which of these walks has just ended. AIQueue
 * and the agents' QueueIndex must stay in step, so one departure means one pop and one move up.
 */
#include "src/agents/routes/TargetQueue.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "src/agents/AgentWorld.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/actions/ActionAICounter.h"
#include "src/agents/actions/ActionAnimMachine.h"
#include "src/agents/links/LinkBase.h"
#include "src/agents/routes/TargetGroupBase.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"

std::span<const gh::EnumEntry<TargetDirectionEnum>> DescribeEnum(TargetDirectionEnum*) {
    // Static storage, because the returned span points into this array after the call.
    static constexpr gh::EnumEntry<TargetDirectionEnum> entries[] = {
        GH_ENUM_ENTRY(TargetDirectionEnum, XP),
        GH_ENUM_ENTRY(TargetDirectionEnum, XN),
        GH_ENUM_ENTRY(TargetDirectionEnum, ZP),
        GH_ENUM_ENTRY(TargetDirectionEnum, ZN),
    };
    return entries;
}

// Members left out here, such as AIQueue and AIQueuePosList, start from their defaults, so a copy
// does not share the agents of the original line.
TargetQueue::TargetQueue(const TargetQueue& o)
    : TargetBase(o),
      MaxQueuePosCount(o.MaxQueuePosCount),
      LimitCount(o.LimitCount),
      QueueDirection(o.QueueDirection),
      QueueInterval(o.QueueInterval),
      angryRetryWait(o.angryRetryWait),
      headRetryWait(o.headRetryWait),
      ID(o.ID) {}

void TargetQueue::Awake() {
    TargetBase::Awake();
    // The base Awake has to come first: it sets Position, from which the places are laid out.
    switch (QueueDirection) {
        case TargetDirectionEnum::XP: direction = transform()->right(); break;
        case TargetDirectionEnum::XN: direction = transform()->right() * -1.0f; break;
        case TargetDirectionEnum::ZP: direction = transform()->forward(); break;
        case TargetDirectionEnum::ZN: direction = transform()->forward() * -1.0f; break;
        default: direction = gh::Vec3::zero(); break;
    }
    // Places from the object outwards, then reversed: the head stands farthest along the direction.
    AIQueuePosList.clear();
    AIQueuePosList.push_back(Position);
    for (int i = 1; i < MaxQueuePosCount; ++i) AIQueuePosList.push_back(AIQueuePosList.back() + direction * QueueInterval);
    // With 4 places, an interval of 2 and the direction along z, an object at z 10 gives 10, 12,
    // 14, 16 and, reversed, 16, 14, 12, 10. Index 0 is the head at 16, and the last place is the
    // object itself.
    std::reverse(AIQueuePosList.begin(), AIQueuePosList.end());
    aiCounter = gh::Ref<ActionAICounter>(GetComponent<ActionAICounter>());
    hasAICounter = aiCounter.Get() != nullptr;
    // Passes the configured limit through the clamp, now that the places exist.
    SetLimit(LimitCount);
}

void TargetQueue::OnEnable() {
    // A queue shown later takes up the current line length.
    Invoke("UpdateQueueNumNow", 0.2f);
}

void TargetQueue::Init() {
    Invoke("InitDelay", 1.0f);
    // The ID is part of the event name, so a line hears only messages sent for its own number.
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        std::string(gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::UpdateQueueNum)) + std::to_string(ID),
        Oxbow::OxMessageT::MessageDelegate(this, &TargetQueue::UpdateQueueNum), Oxbow::DelegeteType::SINGULAR);
}

void TargetQueue::InitDelay() {
    hasAnimMachine = GetComponent<ActionAnimMachine>() || GetComponent<ActionAnimMachineIndia>();
}

AgentStation* TargetQueue::machineBase() const { return hasAnimMachine ? StationOfWorkPoint(gameObject()) : nullptr; }

int TargetQueue::GetWeight02() {
    AgentStation* station = machineBase();
    return station && station->AgentOccupiedText() == "已占用" ? 5 : 0;
}

// An empty line with a limit of 6 weighs 1 + 6 = 7, or 12 while its station's text reads as
// occupied.
float TargetQueue::Weight() { return ExtraWeight + static_cast<float>(LimitCount + GetWeight02()); }

void TargetQueue::SubOrderCount() {
    // OnReached subtracts for each arrival; the floor keeps an arrival that was never counted from
    // driving the count below zero.
    if (OrderCount > 0) --OrderCount;
}

void TargetQueue::SetLimit(int limit) {
    // At least one, since the object's own position is always a place. The limit may not exceed
    // the places, or a joining agent could get an index without one: a limit of 8 over 5 places
    // becomes 5.
    const int places = std::max(1, MaxQueuePosCount);
    if (limit > places) {
        gh::Log::Warning("TargetQueue " + std::to_string(ID) + ": a line of " + std::to_string(limit) +
                         " is longer than its " + std::to_string(places) + " places; using " + std::to_string(places));
        limit = places;
    }
    LimitCount = limit;
}

void TargetQueue::UpdateQueueNum(const std::string& /*text*/) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub) return;
    const int n = hub->GetLineNum(ID);
    // Zero or less leaves the limit as it was. A lower limit sends nobody away; it only changes
    // LimitCount.
    if (n > 0) SetLimit(n);
}

void TargetQueue::UpdateAICounter() {
    if (ActionAICounter* c = aiCounter.Get()) c->UpdateCount(true, static_cast<int>(AIQueue.size()));
}

gh::Vec3 TargetQueue::GetQueuePosByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(AIQueuePosList.size())) {
        gh::Log::Info("TargetQueue " + std::to_string(ID) + ": no place " + std::to_string(index) + " in the line");
        // An index outside the row falls back to the object's position, which is also the last
        // place.
        return Position;
    }
    return AIQueuePosList[static_cast<std::size_t>(index)];
}

int TargetQueue::IndexOf(OxAILerp* agent) const {
    for (std::size_t i = 0; i < AIQueue.size(); ++i)
        if (AIQueue[i].Get() == agent) return static_cast<int>(i);
    return -1;
}

void TargetQueue::OnReached(OxAILerp* agent) {
    if (!agent) return;
    switch (agent->AIState) {
        case AIStateEnum::ToTarget: {
            if (HasEmptyQueueSeat()) {
                // The size before the push is the new agent's own index: with three in line it
                // gets 3.
                agent->QueueIndex = static_cast<int>(AIQueue.size());
                AIQueue.push_back(gh::Ref<OxAILerp>(agent));
                UpdateAICounter();
                if (LinkBase* s = LinkSelector.Get()) s->QueueNumChanged();
                agent->MoveToPos(GetQueuePosByIndex(agent->QueueIndex));
                // Without this change the agent's next arrival would count as ToTarget again and
                // put it in the line twice.
                agent->AIState = AIStateEnum::ToRealPos;
            } else {
                TargetGroupBase* group = Group.Get();
                TargetGroupBase* angry = group ? group->AngryTarget.Get() : nullptr;
                if (angry) {
                    // The group's angry target replaces whatever the agent had listed; without one
                    // the agent keeps its own list.
                    agent->AngryTargetGroupList.clear();
                    agent->AngryTargetGroupList.push_back(angry->TargetType);
                }
                agent->MoveToAngryTarget();
                if (agent->AIState == AIStateEnum::Waiting)
                    StartRoutine(AngryRetry(gh::Ref<OxAILerp>(agent)));
                else if (agent->AIState == AIStateEnum::ToTarget)
                    AngryFace(agent);
            }
            // The promise ends with the arrival, whether the agent joined or was turned away.
            SubOrderCount();
            break;
        }
        case AIStateEnum::ToRealPos:
        case AIStateEnum::ToNextPos:
            agent->PlayAnimationDaiji();
            agent->AIState = AIStateEnum::Waiting;
            // Agents further back just wait. Moving up to place 0 brings them through here again
            // as ToNextPos, and the links run then.
            if (agent->QueueIndex == 0) {
                if (LinkBase* l = LinkObject.Get()) l->Run(agent);
                if (LinkBase* s = LinkSelector.Get()) s->Run(agent);
            }
            break;
        default: break;
    }
}

gh::Routine TargetQueue::AngryRetry(gh::Ref<OxAILerp> agent) {
    for (;;) {
        co_await gh::Wait::Seconds(angryRetryWait);
        OxAILerp* a = agent.Get();
        if (!a) co_return;
        a->MoveToNextTarget(false);
        if (a->AIState == AIStateEnum::ToTarget) co_return;
        // Its route may hold nothing more for it (a worker whose factory visits are used up): the
        // way out this line sent it to is tried as well, or it would stand here for good.
        a->MoveToAngryTarget();
        if (a->AIState == AIStateEnum::ToTarget) {
            AngryFace(a);
            co_return;
        }
    }
}

bool TargetQueue::MoveUp(OxAILerp* agent) {
    // The head would get -1 and is refused. QueueIndex changes as the walk starts, not on arrival,
    // and AIQueue is untouched: popping the head is the caller's part.
    const int to = agent->QueueIndex - 1;
    if (to < 0 || to >= static_cast<int>(AIQueuePosList.size())) {
        gh::Log::Info("TargetQueue " + std::to_string(ID) + ": cannot move up to place " + std::to_string(to));
        return false;
    }
    agent->MoveToPos(AIQueuePosList[static_cast<std::size_t>(to)]);
    agent->QueueIndex = to;
    return true;
}

void TargetQueue::HeadLeaves(bool tellSelector) {
    if (!AIQueue.empty()) AIQueue.pop_front();
    UpdateAICounter();
    if (tellSelector)
        if (LinkBase* s = LinkSelector.Get()) s->QueueNumChanged();
    // Comes after the pop: the agent now first in AIQueue still has index 1 until this call moves
    // it to 0. From A0, B1, C2, A's leaving gives B0, C1.
    NotifyAIQueueCallBack();
}

void TargetQueue::MarkEmptyIfNobody(bool tellSelector) {
    // Does nothing while anybody is in line, so it can follow any change.
    if (!AIQueue.empty()) return;
    SetIsEmpty(true);
    SetIsConnectFull(false);
    if (tellSelector)
        if (LinkBase* s = LinkSelector.Get()) s->QueueNumChanged();
}

void TargetQueue::CallBack(OxAILerp* agent, const WaitingAction& waitingAction) {
    if (!agent) return;
    // For an agent behind the head, the call means moving up one place.
    if (agent->QueueIndex != 0) {
        MoveUp(agent);
    } else {
        agent->MoveToNextTarget(false);
        // The head leaves the line only once it has a next point; until then it keeps place 0 and
        // nobody moves up.
        if (agent->AIState == AIStateEnum::ToTarget) {
            HeadLeaves(true);
        } else if (agent->AIState == AIStateEnum::Waiting) {
            if (waitingAction)
                waitingAction();
            else
                StartRoutine(HeadRetry(gh::Ref<OxAILerp>(agent)));
        }
    }
    // False here, because HeadLeaves has already told the selector about the departure.
    MarkEmptyIfNobody(false);
}

gh::Routine TargetQueue::HeadRetry(gh::Ref<OxAILerp> agent) {
    for (;;) {
        co_await gh::Wait::Seconds(headRetryWait);
        OxAILerp* a = agent.Get();
        if (!a) co_return;
        a->MoveToNextTarget(false);
        if (a->AIState == AIStateEnum::ToTarget) {
            HeadLeaves(false);
            // A line left without agents is free again, and its selector hears of it.
            MarkEmptyIfNobody(true);
            co_return;
        }
    }
}

void TargetQueue::NotifyAIQueueCallBack() {
    // Walked over a copy: the callbacks may change the line.
    const std::vector<gh::Ref<OxAILerp>> line(AIQueue.begin(), AIQueue.end());
    for (const gh::Ref<OxAILerp>& r : line) {
        OxAILerp* a = r.Get();
        // Skips agents that are gone or were taken out of the line by an earlier callback. An
        // index of 0 is skipped too, since CallBack would treat that agent as the head and send it
        // on.
        if (!a || IndexOf(a) < 0 || a->QueueIndex <= 0) continue;
        // Set before the move, so that OnReached takes the arrival as a step up and not as a new
        // joiner.
        a->AIState = AIStateEnum::ToNextPos;
        CallBack(a, nullptr);
    }
}

void TargetQueue::CallBackForDestroyFirstAI(OxAILerp* agent) {
    if (!agent) return;
    if (agent->QueueIndex != 0) {
        MoveUp(agent);
    } else {
        agent->DestroySelf();
        HeadLeaves(true);
    }
    MarkEmptyIfNobody(false);
}

void TargetQueue::CallBackForGetOn(OxAILerp* /*agent*/) {
    // Pops whoever is at the front without looking at the agent passed in, so the boarding agent
    // must be the head.
    HeadLeaves(true);
    // A line emptied by boarding is free again (it would otherwise stay taken with nobody in it).
    MarkEmptyIfNobody(true);
}

// InitDelay and UpdateQueueNumNow are registered because Invoke finds them by these names;
// renaming one means changing both places.
void TargetQueue::Describe(gh::TypeBuilder<TargetQueue>& t) {
    t.Base<TargetBase>()
        .Field("MaxQueuePosCount", &TargetQueue::MaxQueuePosCount)
        .Field("LimitCount", &TargetQueue::LimitCount)
        .Field("QueueDirection", &TargetQueue::QueueDirection)
        .Field("QueueInterval", &TargetQueue::QueueInterval)
        .Field("ID", &TargetQueue::ID)
        .Method("InitDelay", &TargetQueue::InitDelay)
        .Method("UpdateQueueNumNow", &TargetQueue::UpdateQueueNumNow);
}
