#pragma once
// Where people and vehicles meet. A stop: a vehicle waits at the stop point (LinkGetOnNotify),
// riders wait at waiting points (LinkGetOnWaiting) and, once it is there, walk to the boarding
// point (LinkGetOnDestroy) and vanish into it; the vehicle leaves after the tenth rider, or 5.5 s
// after it came when fewer were sent. A drop-off: a vehicle at a spawn point (LinkSpawnAI) lets its
// passengers out through the point's pools and drives on, or waits for a rider at the paired
// pick-up point (LinkSpawnAIGetOn).

#include <deque>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sched/Routine.h"
#include "src/agents/links/LinkBase.h"

class AIPool;
class LinkGroupSelector;
class LinkSpawnAIGetOn;

class LinkGetOnNotify : public LinkBase {
public:
    bool IsReached = false;  // boarding is open
    int CurCount = 0;
    int LimitCount = 10;
    float LimitTime = 5.0f;
    int OrderCount = 0;
    gh::Ref<OxAILerp> curAI;  // the vehicle at the stop
    float addTime = 0.0f;
    gh::Ref<LinkGroupSelector> groupSelector;
    bool hasSelector = false;
    float waitForSeconds = 0.5f;

    LinkGetOnNotify() = default;
    LinkGetOnNotify(const LinkGetOnNotify& o);

    bool IsGetOnNotify() const override { return true; }
    void Run(OxAILerp* vehicle) override;
    void Next(OxAILerp* ai) override;
    void AddOrderCount();
    void AIGetOn();

    void Awake() override;
    void Update() override;

    static void Describe(gh::TypeBuilder<LinkGetOnNotify>& t);

private:
    void Open(OxAILerp* vehicle);
    gh::Routine DepartLater();
    gh::Routine WaitForTheStop(gh::Ref<OxAILerp> vehicle);
    std::deque<gh::Ref<OxAILerp>> waitingVehicles_;
};

class LinkGetOnWaiting : public LinkBase {
public:
    gh::Ref<TargetBase> GetOnTarget;   // the boarding point
    gh::Ref<TargetBase> WaitingTarget;  // the stop point
    gh::Ref<LinkGetOnNotify> linkGetOnNotify;

    void Start() override;
    void Run(OxAILerp* ai) override;
    void Next(OxAILerp* ai) override;

    static void Describe(gh::TypeBuilder<LinkGetOnWaiting>& t);

private:
    gh::Routine WaitForVehicle(gh::Ref<OxAILerp> ai);
};

class LinkGetOnDestroy : public LinkBase {
public:
    gh::Ref<LinkGetOnNotify> linkGetOnNotify;

    void Run(OxAILerp* ai) override;

    static void Describe(gh::TypeBuilder<LinkGetOnDestroy>& t);
};

class LinkSpawnAI : public LinkBase {
public:
    bool AutoGoAway = false;
    std::vector<gh::Ref<AIPool>> poolList;
    gh::Ref<OxAILerp> curAI;  // the vehicle at the point
    gh::Ref<LinkGroupSelector> groupSelector;
    bool hasSelector = false;
    gh::Ref<LinkSpawnAIGetOn> LinkAIGetOn;
    float waitForSeconds = 1.0f;

    LinkSpawnAI() = default;
    LinkSpawnAI(const LinkSpawnAI& o) : LinkBase(o), AutoGoAway(o.AutoGoAway), waitForSeconds(o.waitForSeconds) {}

    bool IsSpawnAI() const override { return true; }
    void Run(OxAILerp* vehicle) override;
    void Next(OxAILerp* ai) override;
    void DosAutoGoAway();
    void NextReal();

    void Awake() override;

    static void Describe(gh::TypeBuilder<LinkSpawnAI>& t);

private:
    gh::Routine iNextReal();
    void SendOn(OxAILerp* vehicle);
    bool waitingForVehicle_ = false;
};

class LinkSpawnAIGetOn : public LinkBase {
public:
    gh::Ref<TargetBase> GetOnTarget;  // the spawn point
    gh::Ref<LinkSpawnAI> linkSpawnAI;
    gh::Ref<OxAILerp> curAI;          // the last rider that reached it

    void Start() override;
    void Run(OxAILerp* ai) override;
    void CallBack(bool spawnAIReach);
    void RunUntilSpawnAIReach() { CallBack(true); }

    static void Describe(gh::TypeBuilder<LinkSpawnAIGetOn>& t);
};
