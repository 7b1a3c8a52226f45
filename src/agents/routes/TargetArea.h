#pragma once
// An area: a group of groups. Asked for a point it picks its least loaded child group (or its
// angry target when none can be used) and asks that group.

#include <vector>

#include "src/agents/routes/TargetGroupBase.h"

class TargetAreaBase : public TargetGroupBase {
public:
    bool CheckChildName = false;  // register the child groups in the registry
    std::vector<gh::Ref<TargetGroupBase>> TargetGroupList;
    bool hasAngryTarget = false;
    gh::Ref<TargetGroupBase> minGroup;

    int TotalAICount() override;
    int TargetListCount() override;
    void AwakeManual() override { InitTargetGroupList(); }
    bool IsLinkGroupFullAndMark() override;
    bool IsGroupFull() override;
    bool IsDependConnectFull() override;
    virtual TargetGroupBase* GetNextTargetGroup() = 0;

    void Awake() override;

    static void Describe(gh::TypeBuilder<TargetAreaBase>& t);

protected:
    void InitTargetGroupList();
};

class TargetArea : public TargetAreaBase {
public:
    TargetBase* GetNextTarget() override;
    TargetBase* GetNextAngryTarget() override;
    TargetGroupBase* GetNextTargetGroup() override;

    static void Describe(gh::TypeBuilder<TargetArea>& t);

private:
    bool badWeightLogged_ = false;
    bool noPhaseLogged_ = false;
    bool noGroupLogged_ = false;
};

// Raises a group's weight while other scene objects are shown; re-read every 100 frames.
class TargetGroupWeightAdjust : public gh::Component {
public:
    std::vector<gh::Ref<gh::SceneObject>> ConnectObjects;
    std::vector<float> ConnectWeights;
    gh::Ref<TargetGroupBase> group;
    float originWeight = 0.0f;
    int connectCount = 0;

    void Start() override;
    void Update() override;

    static void Describe(gh::TypeBuilder<TargetGroupWeightAdjust>& t);
};
