/*
 * Holds an agent at a point for a stay and sends it on to a following group. Run goes straight to
 * RunReal when no station is served or the station is ready; otherwise WaitForMachine polls and
 * ends in RunReal or, when its count runs out, in GiveUp. RunReal chooses the next group and stops
 * the agent. Update then times the stay and calls Next, which frees the agent and passes it to the
 * point's CallBack. curAI, addTime and isReached exist once per link and describe one held agent.
 */
#include "src/agents/links/LinkGroupSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/agents/AgentWorld.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/actions/ActionAnimMachine.h"
#include "src/agents/links/LinkGroupMustPass.h"
#include "src/agents/routes/GroupChoice.h"
#include "src/agents/routes/TargetArea.h"
#include "src/agents/routes/TargetBase.h"
#include "src/agents/routes/TargetGroupBase.h"
#include "src/agents/routes/TargetQueue.h"

// Copies settings only. The held agent, timers and group references start at their defaults, and
// the copy's own Awake looks its groups up.
LinkGroupSelector::LinkGroupSelector(const LinkGroupSelector& o)
    : LinkBase(o),
      VipWaitHook(o),
      FormatRotation(o.FormatRotation),
      WaitWhileNoToGo(o.WaitWhileNoToGo),
      WaitingTime(o.WaitingTime),
      pollWait(o.pollWait) {}

// Does not call LinkBase::Awake: the selector registers in the point's LinkSelector slot, which
// leaves LinkObject free for another link on the same object.
void LinkGroupSelector::Awake() {
    FindTarget();
    if (TargetBase* t = Target.Get())
        if (!t->LinkSelector) t->LinkSelector = gh::Ref<LinkBase>(this);
    gh::Transform* parent = transform()->parent();
    gh::SceneObject* parentObject = parent ? parent->gameObject() : nullptr;
    selfGroup = gh::Ref<TargetGroupBase>(parentObject ? parentObject->GetComponent<TargetGroupBase>() : nullptr);
    linkGroupMustPass =
        gh::Ref<LinkGroupMustPass>(parentObject ? parentObject->GetComponent<LinkGroupMustPass>() : nullptr);
    hasLinkGetOnNotify = hasLinkSpawnAI = false;
    for (LinkBase* l : GetComponents<LinkBase>()) {
        hasLinkGetOnNotify = hasLinkGetOnNotify || l->IsGetOnNotify();
        hasLinkSpawnAI = hasLinkSpawnAI || l->IsSpawnAI();
    }
    hasAngryTarget = selfGroup && selfGroup->AngryTarget;
    waittingCount = InitialCount();
}

// The name matches the method registered in Describe. Until StartDelay has run, machineBase
// returns null, so an agent arriving earlier is held without waiting for a station.
void LinkGroupSelector::Start() { Invoke("StartDelay", 0.1f); }

void LinkGroupSelector::StartDelay() {
    // Either map's station action: the second map's work points carry ActionAnimMachineIndia.
    hasMachineBase = StationOfWorkPoint(gameObject()) != nullptr;
}

AgentStation* LinkGroupSelector::machineBase() const {
    return hasMachineBase ? StationOfWorkPoint(gameObject()) : nullptr;
}

void LinkGroupSelector::Run(OxAILerp* agent) {
    if (!agent) return;
    AgentStation* station = machineBase();
    if (!station || station->AgentEnableAIProcess()) {
        RunReal(agent);
        return;
    }
    StartRoutine(WaitForMachine(gh::Ref<OxAILerp>(agent)));
}

// The count falls by one per poll. With WaitingTime 3 it starts at 30, so at 0.1 s a poll the
// agent gives up after about 3 s, on the 30th poll, before the station is tested again. The
// default of -1 gives -10, which is neither lowered nor equal to 0, so that wait has no end.
// WaitingTime 0 gives up on the first poll.
gh::Routine LinkGroupSelector::WaitForMachine(gh::Ref<OxAILerp> agent) {
    for (;;) {
        co_await gh::Wait::Seconds(pollWait);
        OxAILerp* a = agent.Get();
        if (!a) co_return;
        if (waittingCount >= 1) --waittingCount;
        if (waittingCount == 0) {
            GiveUp(a);
            co_return;
        }
        AgentStation* station = machineBase();
        if (!station || station->AgentEnableAIProcess()) {
            waittingCount = InitialCount();
            RunReal(a);
            co_return;
        }
    }
}

// Counts the visit although the station did not take the agent, under the area's type when the
// group belongs to one. The stay is skipped, and RunAction and NextAction are not invoked here.
void LinkGroupSelector::GiveUp(OxAILerp* agent) {
    waittingCount = InitialCount();
    if (TargetGroupBase* g = selfGroup.Get()) {
        TargetAreaBase* area = g->IsParentArea ? g->Area.Get() : nullptr;
        agent->AddReachCount(area ? area->TargetType : g->TargetType);
    }
    // Has to come before InsertChoice, which tests this agent's entry limits, and before CallBack,
    // whose fallback action reads curAI.
    curAI = gh::Ref<OxAILerp>(agent);
    InsertChoice(agent);
    agent->canMove = true;
    if (TargetBase* t = Target.Get()) t->CallBack(agent, AngryOrNone());
}

// Without a choice the agent's route is left as it is; the warning appears once per link.
void LinkGroupSelector::InsertChoice(OxAILerp* agent) {
    TargetGroupBase* next = GetNextTargetGroupNormal();
    if (!next) {
        if (!noChoiceLogged_) {
            noChoiceLogged_ = true;
            gh::Log::Warning("LinkGroupSelector at " + gameObject()->name + ": no next group to choose from");
        }
        return;
    }
    agent->InsertNextGroup(next->TargetType);
}

// A null action means the agent has no fallback and stays with its route. The lambda captures this
// and reads curAI when it is called, so it must not outlive the link.
std::function<void()> LinkGroupSelector::AngryOrNone() {
    if (!hasAngryTarget || WaitWhileNoToGo) return nullptr;
    return [this] { WaitingAngryAction(); };
}

// The next group is inserted on arrival, not at the end of the stay, so it is already in the route
// when Next frees the agent.
void LinkGroupSelector::RunReal(OxAILerp* agent) {
    curAI = gh::Ref<OxAILerp>(agent);
    LinkBase::Run(agent);
    isReached = true;
    InsertChoice(agent);
    agent->canMove = false;
    if (TargetGroupBase* g = selfGroup.Get()) {
        // Passing one of these exits counts as a Factory visit, which makes
        // GetNextTargetGroupNormal prefer a Factory group. The choice above is already made, so
        // the count first matters at the agent's next selector.
        switch (g->TargetType) {
            case TargetEnum::Lounge1Exit:
            case TargetEnum::Lounge2Exit:
            case TargetEnum::Lounge3Exit:
            case TargetEnum::Lounge4Exit:
            case TargetEnum::Fitnessroom1Exit:
            case TargetEnum::Fitnessroom2Exit: agent->AddReachCount(TargetEnum::Factory); break;
            default: break;
        }
    }
    if (FormatRotation) {
        agent->StopCarAnimation();
        StartRoutine(SquareUpNextFrame(gh::Ref<OxAILerp>(agent)));
    }
}

// The rotation is set one frame later, and the agent is looked up again because it may be gone by
// then.
gh::Routine LinkGroupSelector::SquareUpNextFrame(gh::Ref<OxAILerp> agent) {
    co_await gh::Wait::Frame();
    if (OxAILerp* a = agent.Get()) a->transform()->SetRotation(transform()->rotation());
}

void LinkGroupSelector::Update() {
    // With a boarding or spawn link on the object the stay is not timed here, and Next has to be
    // called from elsewhere.
    if (hasLinkGetOnNotify || hasLinkSpawnAI || !isReached) return;
    // TimeScale speeds up the stay: with DelayTime 4 and TimeScale 2 it ends just after 2 s.
    addTime += gh::Time::deltaTime() * TimeScale;
    if (addTime > DelayTime) {
        addTime = 0.0f;
        Next(curAI.Get());
    }
}

// Keeps the share of the stay already done: 2 s into a 4 s stay, a new time of 6 s moves addTime
// to 3 s. The lower bound avoids a division by zero when DelayTime is 0.
void LinkGroupSelector::UpdateDelayTime(float time) {
    const float fraction = addTime / std::fmax(0.0001f, DelayTime);
    DelayTime = time;
    addTime = fraction * time;
}

// Frees and forwards curAI; the argument only reaches the leave callbacks. curAI stays set because
// WaitingAngryAction may need it during CallBack.
void LinkGroupSelector::Next(OxAILerp* agent) {
    OxAILerp* a = curAI.Get();
    if (a) a->canMove = true;
    LinkBase::Next(agent ? agent : a);
    // Cleared before CallBack, so an arrival that starts inside that call is not wiped out.
    isReached = false;
    if (!a) return;
    if (TargetBase* t = Target.Get()) t->CallBack(a, AngryOrNone());
}

// Prefers the second fallback group when the agent asks for it and one is set, otherwise the
// group's own.
void LinkGroupSelector::WaitingAngryAction() {
    OxAILerp* a = curAI.Get();
    TargetBase* t = Target.Get();
    if (!a || !t) return;
    TargetGroupBase* angry = nullptr;
    LinkGroupMustPass* m = linkGroupMustPass.Get();
    if (a->chooseSecondAngry && m && m->SecondAngryTarget) angry = m->SecondAngryTarget.Get();
    if (!angry && selfGroup) angry = selfGroup->AngryTarget.Get();
    if (angry) a->InsertNextGroup(angry->TargetType);
    const bool queueGroup = selfGroup && selfGroup->IsQueue;
    if (queueGroup) a->QueueIndex = 0;
    // Passes no further fallback, so this action cannot call itself again through CallBack.
    t->CallBack(a, nullptr);
    if (!queueGroup && a->AIState == AIStateEnum::ToTarget) t->AngryFace(a);
}

TargetGroupBase* LinkGroupSelector::GetNextTargetGroupNormal() {
    minGroup = {};
    LinkGroupMustPass* m = linkGroupMustPass.Get();
    if (!m) {
        if (!noMustPassLogged_) {
            noMustPassLogged_ = true;
            gh::Log::Warning("LinkGroupSelector at " + gameObject()->name + ": its group has no LinkGroupMustPass");
        }
        return nullptr;
    }
    OxAILerp* a = curAI.Get();
    for (const auto& r : m->NextTargetGroupList) {
        TargetGroupBase* g = r.Get();
        // Only the first Factory entry is looked at. After one counted visit it wins whatever its
        // load and without the MayEnter test; before that it competes below like the other groups.
        if (g && g->TargetType == TargetEnum::Factory) {
            if (a && a->GetReachCount(TargetEnum::Factory) >= 1) {
                minGroup = gh::Ref<TargetGroupBase>(g);
                return g;
            }
            break;
        }
    }
    // A group the worker may not enter any more (its visits there, or to its area, are used up)
    // is no choice for it: sent there, it would wait at this point for good and hold up the line
    // behind it.
    open_.clear();
    // Without an agent there are no limits to test, so the non-null groups all stay in.
    for (const auto& r : m->NextTargetGroupList)
        if (TargetGroupBase* g = r.Get(); g && (!a || a->MayEnter(*g))) open_.push_back(r);
    TargetGroupBase* choice = GroupChoice::LeastLoaded(open_, true, badWeightLogged_, noPhaseLogged_);
    minGroup = gh::Ref<TargetGroupBase>(choice);
    return choice;
}

void LinkGroupSelector::Describe(gh::TypeBuilder<LinkGroupSelector>& t) {
    t.Base<LinkBase>()
        .Field("FormatRotation", &LinkGroupSelector::FormatRotation)
        .Field("WaitWhileNoToGo", &LinkGroupSelector::WaitWhileNoToGo)
        .Field("WaitingTime", &LinkGroupSelector::WaitingTime)
        .Method("StartDelay", &LinkGroupSelector::StartDelay);
}
