/*
 * Makes a set of child groups behave as one group: counts are summed, and the full and connect
 * states hold only when they hold for every child. The child list is built in Awake and again on
 * each AwakeManual, and GetNextTarget chooses a child through GroupChoice before asking it for a
 * point. TargetGroupWeightAdjust, at the end, changes the weight which that choice uses.
 */
#include "src/agents/Children.h"
#include "src/agents/routes/TargetArea.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/agents/routes/GroupChoice.h"
#include "src/agents/routes/OxPath.h"
#include "src/agents/routes/TargetBase.h"

void TargetAreaBase::Awake() {
    TargetGroupBase::Awake();
    IsArea = true;
    InitTargetGroupList();
    hasAngryTarget = AngryTarget.Get() != nullptr;
}

void TargetAreaBase::InitTargetGroupList() {
    // AwakeManual runs this again, so the old list has to go first or children would be listed
    // twice.
    TargetGroupList.clear();
    TargetGroupManager* mgr = CheckChildName ? OxPath::Instance().TargetGroupMgr() : nullptr;
    for (gh::Transform* child : ChildrenOf(*gameObject())) {
        gh::SceneObject* o = child->gameObject();
        if (!o->activeInHierarchy()) continue;
        TargetGroupBase* g = o->GetComponent<TargetGroupBase>();
        if (!g) continue;
        // The type has to be resolved before it serves as the registry key below.
        g->ResolveTargetType();
        g->AwakeManual();
        TargetGroupList.emplace_back(g);
        // Assignment replaces an entry already under this id, unlike the manager's own scan, which
        // keeps the first.
        if (mgr) mgr->TargetGroupDic[g->TargetType] = gh::Ref<TargetGroupBase>(g);
    }
}

int TargetAreaBase::TotalAICount() {
    int total = 0;
    for (const auto& r : TargetGroupList)
        if (TargetGroupBase* g = r.Get()) total += g->TotalAICount();
    return total;
}

int TargetAreaBase::TargetListCount() {
    int total = 0;
    for (const auto& r : TargetGroupList)
        if (TargetGroupBase* g = r.Get()) total += g->TargetListCount();
    return total;
}

// One child with room is enough to answer false; an area without children counts as full.
bool TargetAreaBase::IsGroupFull() {
    for (const auto& r : TargetGroupList)
        if (TargetGroupBase* g = r.Get(); g && !g->IsFull()) return false;
    return true;
}

bool TargetAreaBase::IsDependConnectFull() {
    for (const auto& r : TargetGroupList)
        if (TargetGroupBase* g = r.Get(); g && !g->IsDepenOnConnectFull()) return false;
    return true;
}

bool TargetAreaBase::IsLinkGroupFullAndMark() {
    for (const auto& r : TargetGroupList)
        if (TargetGroupBase* g = r.Get(); g && !g->IsLinkFullAndMark()) return false;
    return true;
}

void TargetAreaBase::Describe(gh::TypeBuilder<TargetAreaBase>& t) {
    t.Base<TargetGroupBase>().Field("CheckChildName", &TargetAreaBase::CheckChildName);
}

TargetGroupBase* TargetArea::GetNextTargetGroup() {
    // With false, an area whose groups have no points is skipped like an empty group.
    TargetGroupBase* choice = GroupChoice::LeastLoaded(TargetGroupList, false, badWeightLogged_, noPhaseLogged_);
    if (!choice && hasAngryTarget) choice = AngryTarget.Get();
    if (!choice && !noGroupLogged_) {
        noGroupLogged_ = true;
        gh::Log::Warning("TargetArea " + TargetName + ": no usable group and no angry target");
    }
    minGroup = gh::Ref<TargetGroupBase>(choice);
    return choice;
}

TargetBase* TargetArea::GetNextTarget() {
    TargetGroupBase* g = GetNextTargetGroup();
    return g ? g->GetNextTarget() : nullptr;
}

TargetBase* TargetArea::GetNextAngryTarget() {
    TargetGroupBase* g = GetNextTargetGroup();
    return g ? g->GetNextTarget() : nullptr;
}

void TargetArea::Describe(gh::TypeBuilder<TargetArea>& t) { t.Base<TargetAreaBase>(); }

void TargetGroupWeightAdjust::Start() {
    group = gh::Ref<TargetGroupBase>(GetComponent<TargetGroupBase>());
    if (TargetGroupBase* g = group.Get()) originWeight = g->Weight;
    connectCount = static_cast<int>(ConnectObjects.size());
}

void TargetGroupWeightAdjust::Update() {
    if (gh::Time::frameCount() % 100 != 0) return;
    TargetGroupBase* g = group.Get();
    if (!g) return;
    // Each pass starts from the weight saved in Start, so bonuses do not pile up: 1.0 with one
    // shown object worth 0.5 stays 1.5, and returns to 1.0 once it is hidden.
    float w = originWeight;
    // Stops at the shorter of the two lists, so an object without a weight adds nothing.
    for (int i = 0; i < connectCount && i < static_cast<int>(ConnectWeights.size()); ++i) {
        gh::SceneObject* o = ConnectObjects[static_cast<std::size_t>(i)].Get();
        if (o && o->activeInHierarchy()) w += ConnectWeights[static_cast<std::size_t>(i)];
    }
    g->Weight = w;
}

void TargetGroupWeightAdjust::Describe(gh::TypeBuilder<TargetGroupWeightAdjust>& t) {
    t.Base<gh::Component>()
        .Field("ConnectObjects", &TargetGroupWeightAdjust::ConnectObjects)
        .Field("ConnectWeights", &TargetGroupWeightAdjust::ConnectWeights);
}
