#pragma once
// The group kinds that hand out points: TargetGroup (seats or queues), TargetPairGroup (a point
// paired with a reached seat), TargetTakeOffGroup and TargetTakeOnGroup (getting out of and into a
// seat). Each choice walks the points in place and reuses the group's scratch lists.

#include <vector>

#include "src/agents/routes/TargetGroupBase.h"

class TargetTakePoint;

class TargetGroup : public TargetGroupBase {
public:
    bool hasLinkTargetGroup = false;
    gh::Ref<TargetBase> curMinTarget;

    TargetGroup() = default;
    TargetGroup(const TargetGroup& o) : TargetGroupBase(o) {}

    int TotalAICount() override { return GetTotalAICount(); }
    int TargetListCount() override;
    void AwakeManual() override { InitTargetList(); }
    TargetBase* GetNextTarget() override;
    TargetBase* GetNextAngryTarget() override { return GetEmptyOrMinAngryTarget(); }
    bool IsLinkGroupFullAndMark() override;
    bool IsGroupFull() override;
    bool IsDependConnectFull() override;

    virtual int GetTotalAICount();
    virtual TargetBase* GetEmptyOrMinTarget();
    virtual TargetBase* GetEmptyOrMinAngryTarget() { return GetEmptyOrMinTarget(); }

    void Awake() override;
    void Start() override;

    static void Describe(gh::TypeBuilder<TargetGroup>& t);

protected:
    // TargetList from the active children, in child order.
    void InitTargetList();
    // The point is promised: counted, and marked taken unless ForceEmpty.
    static void Promise(TargetBase* point);
    bool DependsOnNext() const;
    int NextGroupsTotal();
    float Load(TargetBase& point);

    std::vector<TargetBase*> notFullTargets_;
    std::vector<TargetBase*> emptyTargets_;
    std::vector<TargetBase*> emptyReservedTargets_;
    std::vector<TargetBase*> emptyQueueTargets_;
    bool badWeightLogged_ = false;
};

class TargetPairGroup : public TargetGroup {
public:
    TargetBase* GetEmptyOrMinTarget() override;
    static void Describe(gh::TypeBuilder<TargetPairGroup>& t);

private:
    std::vector<TargetBase*> pairable_;
};

// Shared by the take kinds: `takeOff` picks points whose taken seat is occupied.
class TargetTakeGroupBase : public TargetGroup {
public:
    int GetTotalAICount() override;
    TargetBase* GetEmptyOrMinTarget() override;

protected:
    explicit TargetTakeGroupBase(bool takeOff) : takeOff_(takeOff) {}
    TargetTakeGroupBase(const TargetTakeGroupBase& o) = default;

private:
    bool takeOff_;
    std::vector<TargetTakePoint*> candidates_;
};

class TargetTakeOffGroup : public TargetTakeGroupBase {
public:
    TargetTakeOffGroup() : TargetTakeGroupBase(true) {}
    static void Describe(gh::TypeBuilder<TargetTakeOffGroup>& t);
};

class TargetTakeOnGroup : public TargetTakeGroupBase {
public:
    TargetTakeOnGroup() : TargetTakeGroupBase(false) {}
    static void Describe(gh::TypeBuilder<TargetTakeOnGroup>& t);
};
