#pragma once
// A group of target points, or an area of groups, registered under a TargetEnum id. Agents ask
// the group of their next route id for a point (GetNextTarget); the load comparisons read
// IsFull, TotalAICount and Weight.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "src/agents/routes/TargetEnum.h"

class TargetBase;
class TargetAreaBase;
class LinkGroupMustPass;

class TargetGroupBase : public gh::Component {
public:
    bool IsQueue = false;       // the points are queues (decided on the first frame)
    bool IsArea = false;
    bool IsParentArea = false;  // the parent object carries an area
    gh::Ref<TargetAreaBase> Area;
    bool IsConnectFull = false;
    bool DependOnNext = false;  // copied from the must-pass component
    std::string TargetName;     // the id as a TargetEnum name
    TargetEnum TargetType = TargetEnum::None;
    float Weight = 1.0f;
    gh::Ref<TargetGroupBase> AngryTarget;
    std::vector<gh::Ref<TargetBase>> TargetList;
    gh::Ref<LinkGroupMustPass> linkGroupMustPass;

    virtual int TotalAICount() = 0;
    virtual int TargetListCount() = 0;
    virtual void AwakeManual() = 0;
    virtual TargetBase* GetNextTarget() = 0;
    virtual TargetBase* GetNextAngryTarget() = 0;
    virtual bool IsLinkGroupFullAndMark() = 0;
    virtual bool IsGroupFull() = 0;
    virtual bool IsDependConnectFull() = 0;

    bool IsFull() { return IsGroupFull(); }
    bool IsLinkFullAndMark() { return IsLinkGroupFullAndMark(); }
    bool IsDepenOnConnectFull() { return IsDependConnectFull(); }

    // The must-pass phase, Middle without a must-pass component.
    int MustPassPhaseValue() const;

    // TargetType from TargetName when that parses (also used by areas before the group's own Awake).
    void ResolveTargetType();

    void Awake() override;

    static void Describe(gh::TypeBuilder<TargetGroupBase>& t);
};
