/*
 * Moves agents from a waiting point into a vehicle, in two separate pairings. At a stop,
 * LinkGetOnNotify opens when a vehicle arrives, LinkGetOnWaiting sends agents to the boarding
 * point and LinkGetOnDestroy removes them there; the vehicle leaves when enough have boarded or
 * its time is up. At a spawn point, LinkSpawnAI fills its pools for the arriving vehicle and
 * LinkSpawnAIGetOn hands over a boarding agent. The Start methods connect the partners, so they
 * must have run before agents arrive.
 */
#include "src/agents/links/BoardingLinks.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/links/LinkGroupSelector.h"
#include "src/agents/routes/TargetBase.h"
#include "src/agents/spawners/AIPool.h"

// ---------------------------------------------------------------- LinkGetOnNotify

LinkGetOnNotify::LinkGetOnNotify(const LinkGetOnNotify& o)
    : LinkBase(o), LimitCount(o.LimitCount), LimitTime(o.LimitTime), waitForSeconds(o.waitForSeconds) {}

void LinkGetOnNotify::Awake() {
    LinkBase::Awake();
    groupSelector = gh::Ref<LinkGroupSelector>(GetComponent<LinkGroupSelector>());
    hasSelector = groupSelector.Get() != nullptr;
    if (TargetBase* t = Target.Get()) t->ForceEmpty = true;
}

void LinkGetOnNotify::Run(OxAILerp* vehicle) {
    if (!vehicle) return;
    // One vehicle at a time: a second one waits until the first has left.
    if (OxAILerp* present = curAI.Get(); present && present != vehicle) {
        // Later vehicles are served in order of arrival. The vehicle already present is not queued
        // when it runs again; it reopens the stop with fresh counts.
        waitingVehicles_.emplace_back(vehicle);
        return;
    }
    Open(vehicle);
}

void LinkGetOnNotify::Open(OxAILerp* vehicle) {
    LinkBase::Run(vehicle);
    CurCount = 0;
    // Lets the agents polling in WaitForVehicle through.
    IsReached = true;
    OrderCount = 0;
    curAI = gh::Ref<OxAILerp>(vehicle);
}

void LinkGetOnNotify::Update() {
    // The clock runs only while the stop is open. Once AddOrderCount has closed it, departure
    // depends on the ordered agents arriving.
    if (!IsReached) return;
    addTime += gh::Time::deltaTime();
    if (addTime >= LimitTime) {
        // Cleared first, so that the next Update does not start a second departure. With LimitTime
        // 10 and waitForSeconds 2, a part-filled vehicle leaves after about 12 seconds.
        IsReached = false;
        StartRoutine(DepartLater());
    }
}

gh::Routine LinkGetOnNotify::DepartLater() {
    co_await gh::Wait::Seconds(waitForSeconds);
    Next(curAI.Get());
}

// Counts agents as they set off for the vehicle, whereas CurCount counts those who have arrived.
// Closing on orders keeps more than LimitCount agents from setting off.
void LinkGetOnNotify::AddOrderCount() {
    ++OrderCount;
    if (OrderCount >= LimitCount) IsReached = false;
}

void LinkGetOnNotify::AIGetOn() {
    ++CurCount;
    // The last expected arrival sends the vehicle off without waiting for the clock.
    if (CurCount >= LimitCount) Next(curAI.Get());
}

void LinkGetOnNotify::Next(OxAILerp* ai) {
    // Kept in a local because curAI is cleared before the vehicle is sent on.
    OxAILerp* vehicle = curAI.Get();
    if (!vehicle) return;  // the vehicle has gone already: nothing to send on twice
    if (ai) LinkBase::Next(ai);
    IsReached = false;
    if (TargetBase* t = Target.Get()) {
        t->SetIsEmpty(true);
        t->SetIsConnectFull(false);
    }
    // Clearing this before the send means a Next call made during it stops at the check above.
    curAI = {};
    if (LinkGroupSelector* s = groupSelector.Get())
        s->Next(vehicle);
    else
        vehicle->MoveToNextTarget(false);
    // Without this the next vehicle would start with the time its predecessor used up.
    addTime = 0.0f;
    while (!waitingVehicles_.empty()) {
        OxAILerp* next = waitingVehicles_.front().Get();
        waitingVehicles_.pop_front();
        // A queued vehicle may have been destroyed or switched off meanwhile. Such entries are
        // dropped until a usable one opens the stop, and the rest keep their places.
        if (next && next->gameObject()->activeInHierarchy()) {
            Open(next);
            break;
        }
    }
}

void LinkGetOnNotify::Describe(gh::TypeBuilder<LinkGetOnNotify>& t) {
    t.Base<LinkBase>().Field("LimitCount", &LinkGetOnNotify::LimitCount).Field("LimitTime", &LinkGetOnNotify::LimitTime);
}

// ---------------------------------------------------------------- LinkGetOnWaiting

void LinkGetOnWaiting::Start() {
    TargetBase* stop = WaitingTarget.Get();
    linkGetOnNotify = gh::Ref<LinkGetOnNotify>(stop ? stop->GetComponent<LinkGetOnNotify>() : nullptr);
    if (stop) stop->LinkTarget = Target;
    // The boarding point must report to this same stop, or its arrivals would not be counted
    // against the agents ordered from here.
    if (TargetBase* board = GetOnTarget.Get())
        if (auto* d = board->GetComponent<LinkGetOnDestroy>()) d->linkGetOnNotify = linkGetOnNotify;
    if (!linkGetOnNotify) gh::Log::Warning("LinkGetOnWaiting at " + gameObject()->name + ": no stop to wait for");
}

void LinkGetOnWaiting::Run(OxAILerp* ai) {
    LinkBase::Run(ai);
    if (ai) StartRoutine(WaitForVehicle(gh::Ref<OxAILerp>(ai)));
}

// Checks once per frame until the stop is open. Both refs are resolved again after each wait,
// since either object may have gone; a missing agent ends the routine.
gh::Routine LinkGetOnWaiting::WaitForVehicle(gh::Ref<OxAILerp> ai) {
    for (;;) {
        OxAILerp* a = ai.Get();
        if (!a) co_return;
        LinkGetOnNotify* stop = linkGetOnNotify.Get();
        if (stop && stop->IsReached) {
            Next(a);
            co_return;
        }
        co_await gh::Wait::Frame();
    }
}

void LinkGetOnWaiting::Next(OxAILerp* ai) {
    if (!ai) return;
    LinkBase::Next(ai);
    TargetBase* board = GetOnTarget.Get();
    if (board) {
        ai->SetCurTarget(board);
        ai->AIState = AIStateEnum::ToTarget;
        ai->MoveToPos(board->Position);
    }
    if (TargetBase* t = Target.Get()) t->CallBackForGetOn(ai);
    // Counted at once, before another waiting agent checks the stop. With LimitCount 3 and five
    // agents waiting, the third call closes it and the other two go on polling for a later
    // vehicle.
    if (LinkGetOnNotify* stop = linkGetOnNotify.Get()) stop->AddOrderCount();
}

void LinkGetOnWaiting::Describe(gh::TypeBuilder<LinkGetOnWaiting>& t) {
    t.Base<LinkBase>()
        .Field("GetOnTarget", &LinkGetOnWaiting::GetOnTarget)
        .Field("WaitingTarget", &LinkGetOnWaiting::WaitingTarget);
}

// ---------------------------------------------------------------- LinkGetOnDestroy

void LinkGetOnDestroy::Run(OxAILerp* ai) {
    LinkBase::Run(ai);
    // Reporting the arrival can send the vehicle off within this call, when this agent completes
    // the count.
    if (LinkGetOnNotify* stop = linkGetOnNotify.Get()) stop->AIGetOn();
    if (TargetBase* t = Target.Get()) t->SetIsEmpty(true);
    // Comes last, after the base link and the stop have dealt with the agent.
    if (ai) ai->DestroySelf();
}

void LinkGetOnDestroy::Describe(gh::TypeBuilder<LinkGetOnDestroy>& t) { t.Base<LinkBase>(); }

// ---------------------------------------------------------------- LinkSpawnAI

void LinkSpawnAI::Awake() {
    LinkBase::Awake();
    poolList.clear();
    for (AIPool* p : GetComponents<AIPool>()) poolList.emplace_back(p);
    groupSelector = gh::Ref<LinkGroupSelector>(GetComponent<LinkGroupSelector>());
    hasSelector = groupSelector.Get() != nullptr;
}

void LinkSpawnAI::Run(OxAILerp* vehicle) {
    LinkBase::Run(vehicle);
    // Must be set before the pools are filled, because their callback reads it.
    curAI = gh::Ref<OxAILerp>(vehicle);
    for (const auto& r : poolList) {
        AIPool* p = r.Get();
        if (!p) continue;
        p->RestorePool();
        // Every live pool gets the same callback. With AutoGoAway set, the first one to run sends
        // the vehicle and clears curAI, so the others find nothing to send.
        p->Create([this] { DosAutoGoAway(); });
    }
}

// A selector on the object takes precedence over the plain target; with neither, the call does
// nothing.
void LinkSpawnAI::SendOn(OxAILerp* vehicle) {
    if (LinkGroupSelector* s = groupSelector.Get())
        s->Next(vehicle);
    else if (TargetBase* t = Target.Get())
        t->CallBack(vehicle, nullptr);
}

void LinkSpawnAI::DosAutoGoAway() {
    OxAILerp* vehicle = curAI.Get();
    if (AutoGoAway && vehicle) {
        if (hasSelector)
            groupSelector->Next(vehicle);
        else
            Next(vehicle);
    }
    if (AutoGoAway) curAI = {};
}

void LinkSpawnAI::Next(OxAILerp* ai) {
    LinkBase::Next(ai);
    // A vehicle already here is sent on at once. Otherwise one routine waits for it, and
    // waitingForVehicle_ keeps further calls from starting another.
    if (curAI) {
        NextReal();
    } else if (!waitingForVehicle_) {
        waitingForVehicle_ = true;
        StartRoutine(iNextReal());
    }
}

void LinkSpawnAI::NextReal() {
    // The boarding agent is removed and its place freed before the vehicle moves off.
    if (LinkSpawnAIGetOn* g = LinkAIGetOn.Get()) g->CallBack(true);
    if (OxAILerp* vehicle = curAI.Get()) SendOn(vehicle);
    curAI = {};
}

gh::Routine LinkSpawnAI::iNextReal() {
    for (;;) {
        co_await gh::Wait::Seconds(waitForSeconds);
        OxAILerp* vehicle = curAI.Get();
        // No vehicle yet, so the routine sleeps for another waitForSeconds and looks again.
        if (!vehicle) continue;
        if (LinkSpawnAIGetOn* g = LinkAIGetOn.Get()) g->RunUntilSpawnAIReach();
        SendOn(vehicle);
        curAI = {};
        // Reset on the way out so that a later Next can start a new wait.
        waitingForVehicle_ = false;
        co_return;
    }
}

void LinkSpawnAI::Describe(gh::TypeBuilder<LinkSpawnAI>& t) {
    t.Base<LinkBase>().Field("AutoGoAway", &LinkSpawnAI::AutoGoAway);
}

// ---------------------------------------------------------------- LinkSpawnAIGetOn

void LinkSpawnAIGetOn::Start() {
    TargetBase* spawn = GetOnTarget.Get();
    linkSpawnAI = gh::Ref<LinkSpawnAI>(spawn ? spawn->GetComponent<LinkSpawnAI>() : nullptr);
    if (TargetBase* t = Target.Get()) t->LinkTarget = GetOnTarget;
    // The link goes both ways: this side calls Next on the spawn link, which answers through
    // CallBack.
    if (LinkSpawnAI* s = linkSpawnAI.Get())
        s->LinkAIGetOn = gh::Ref<LinkSpawnAIGetOn>(this);
    else
        gh::Log::Warning("LinkSpawnAIGetOn at " + gameObject()->name + ": no spawn point to pair with");
}

void LinkSpawnAIGetOn::Run(OxAILerp* ai) {
    LinkBase::Run(ai);
    curAI = gh::Ref<OxAILerp>(ai);
    // Needs curAI set first, because the answer can come inside this call: with a vehicle present,
    // Next runs NextReal, which runs CallBack, and that destroys the agent in curAI.
    if (LinkSpawnAI* s = linkSpawnAI.Get()) s->Next(ai);
}

void LinkSpawnAIGetOn::CallBack(bool spawnAIReach) {
    // A false value leaves the place taken and the agent alive.
    if (!spawnAIReach) return;
    if (TargetBase* t = Target.Get()) {
        t->SetIsEmpty(true);
        t->SetIsConnectFull(false);
    }
    if (OxAILerp* a = curAI.Get()) a->DestroySelf();
    curAI = {};
}

void LinkSpawnAIGetOn::Describe(gh::TypeBuilder<LinkSpawnAIGetOn>& t) {
    t.Base<LinkBase>().Field("GetOnTarget", &LinkSpawnAIGetOn::GetOnTarget);
}
