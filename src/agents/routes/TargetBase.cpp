#include "src/agents/routes/TargetBase.h"

#include "src/agents/links/LinkBase.h"
#include "src/agents/routes/TargetGroupBase.h"

void TargetBase::SetIsEmpty(bool value) {
    isEmpty = value;
    ExtraWeight = value ? 1.0f : 0.0f;
}

void TargetBase::SetIsConnectFull(bool value) {
    const bool changed = isConnectFull != value;
    isConnectFull = value;
    // Car-park groups weigh one more while one of their seats is reserved. Only a real change
    // moves the weight: repeated frees would otherwise drive it to zero and below.
    if (!changed) return;
    TargetGroupBase* group = Group.Get();
    if (group && group->TargetName.rfind("Park", 0) == 0) group->Weight += value ? 1.0f : -1.0f;
}

void TargetBase::FreeSeat() {
    SetIsEmpty(true);
    SetIsConnectFull(false);
    if (TargetGroupBase* group = Group.Get()) group->IsConnectFull = false;
    IsBinded = false;
}

void TargetBase::Awake() {
    Position = transform()->position();
    gh::Transform* parent = transform()->parent();
    Group = gh::Ref<TargetGroupBase>(parent ? parent->gameObject()->GetComponent<TargetGroupBase>() : nullptr);
}

void TargetBase::Start() {
    if (LinkBase* link = LinkObject.Get())
        if (!link->Target) link->Target = gh::Ref<TargetBase>(this);
    Init();
}

void TargetBase::Describe(gh::TypeBuilder<TargetBase>& t) {
    t.Base<gh::Component>()
        .Field("ExtraWeight", &TargetBase::ExtraWeight)
        .Field("ForceEmpty", &TargetBase::ForceEmpty)
        .Field("LinkObject", &TargetBase::LinkObject)
        .Field("LinkSelector", &TargetBase::LinkSelector)
        .Field("LinkTarget", &TargetBase::LinkTarget);
}
