/*
 * Hands out a group's points to agents and answers how loaded or full the group is. GetNextTarget
 * asks for room further down a must-pass chain when the group starts one, then lets the
 * overridable GetEmptyOrMinTarget choose. A chosen point is marked taken at once, unless the base
 * kinds find ForceEmpty on it, so the next request already sees the promise while the agent is
 * still walking. Awake has to fill TargetList before Start reads its first point to tell queues
 * from seats. With DependsOnNext, fullness is decided by the following groups instead of the own
 * points.
 */
#include "src/agents/Children.h"
#include "src/agents/routes/TargetGroup.h"

#include <limits>

#include "engine/core/Random.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/links/LinkBase.h"
#include "src/agents/links/LinkGroupMustPass.h"
#include "src/agents/routes/GroupChoice.h"
#include "src/agents/routes/TargetArea.h"
#include "src/agents/routes/TargetPoint.h"
#include "src/agents/routes/TargetQueue.h"

namespace {

// Null for an empty list, so callers can pass the result on unchecked. The index relies on Range
// leaving out its upper bound: three entries need 0, 1 or 2.
template <class T>
T* PickRandom(const std::vector<T*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(gh::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// ---------------------------------------------------------------- TargetGroup

void TargetGroup::InitTargetList() {
    // Cleared first because AwakeManual runs this too; a second run would otherwise list every
    // point twice.
    TargetList.clear();
    for (gh::Transform* child : ChildrenOf(*gameObject())) {
        gh::SceneObject* o = child->gameObject();
        if (!o->activeInHierarchy()) continue;
        if (TargetBase* t = o->GetComponent<TargetBase>()) TargetList.emplace_back(t);
    }
}

void TargetGroup::Awake() {
    TargetGroupBase::Awake();
    InitTargetList();
    linkGroupMustPass = gh::Ref<LinkGroupMustPass>(GetComponent<LinkGroupMustPass>());
    hasLinkTargetGroup = linkGroupMustPass.Get() != nullptr;
    // Copied once here, so a later change of the component's flag does not reach the group.
    if (hasLinkTargetGroup) DependOnNext = linkGroupMustPass->DependOnNext;
}

void TargetGroup::Start() {
    TargetBase* first = TargetList.empty() ? nullptr : TargetList.front().Get();
    if (first) {
        IsQueue = dynamic_cast<TargetQueue*>(first) != nullptr;
    } else if (transform()->childCount() > 0) {
        // With no active point listed, the first child decides, even when it is inactive.
        IsQueue = transform()->GetChild(0)->gameObject()->GetComponent<TargetQueue>() != nullptr;
    }
    gh::Transform* parent = transform()->parent();
    Area = gh::Ref<TargetAreaBase>(parent ? parent->gameObject()->GetComponent<TargetAreaBase>() : nullptr);
    IsParentArea = Area.Get() != nullptr;
}

// Both parts are needed: callers dereference linkGroupMustPass without a further check once this
// is true.
bool TargetGroup::DependsOnNext() const { return linkGroupMustPass && DependOnNext; }

// Recursive through TotalAICount: a next group that itself depends on its next adds those agents
// too, so such a chain must not lead back to this group.
int TargetGroup::NextGroupsTotal() {
    int total = 0;
    if (LinkGroupMustPass* m = linkGroupMustPass.Get())
        for (const auto& r : m->NextTargetGroupList)
            if (TargetGroupBase* g = r.Get()) total += g->TotalAICount();
    return total;
}

int TargetGroup::GetTotalAICount() {
    int total = 0;
    for (const auto& r : TargetList)
        if (TargetBase* t = r.Get()) total += t->TotalAICount();
    if (DependsOnNext()) total += NextGroupsTotal();
    return total;
}

int TargetGroup::TargetListCount() {
    int count = static_cast<int>(TargetList.size());
    if (LinkGroupMustPass* m = linkGroupMustPass.Get())
        for (const auto& r : m->NextTargetGroupList)
            if (TargetGroupBase* g = r.Get()) count += g->TargetListCount();
    return count;
}

bool TargetGroup::IsGroupFull() {
    // A group without points counts as full, which keeps it from looking like free room.
    if (TargetList.empty()) return true;
    if (DependsOnNext()) {
        // The own points are not asked here. One next group with room is enough to make this group
        // not full.
        for (const auto& r : linkGroupMustPass->NextTargetGroupList)
            if (TargetGroupBase* g = r.Get(); g && !g->IsFull()) return false;
        return true;
    }
    for (const auto& r : TargetList)
        if (TargetBase* t = r.Get(); t && !t->IsFull()) return false;
    return true;
}

bool TargetGroup::IsDependConnectFull() {
    if (!DependsOnNext()) return IsConnectFull;
    for (const auto& r : linkGroupMustPass->NextTargetGroupList)
        if (TargetGroupBase* g = r.Get(); g && !g->IsDepenOnConnectFull()) return false;
    return true;
}

TargetBase* TargetGroup::GetNextTarget() {
    // Only the start of the chain asks for room. The call also reserves a point when it finds one,
    // so it must run once per request and before the own point is promised; a full chain returns
    // null with no own point taken.
    if (DependsOnNext() && linkGroupMustPass->MustPassPhase == MustPassPhaseEnum::Start) {
        if (IsLinkFullAndMark()) {
            IsConnectFull = true;
            return nullptr;
        }
    }
    return GetEmptyOrMinTarget();
}

void TargetGroup::Promise(TargetBase* point) {
    if (!point) return;
    point->AddOrderCount();
    // SetIsEmpty(false) also drops ExtraWeight to 0. A ForceEmpty point stays empty and can be
    // promised again to the next agent.
    if (!point->ForceEmpty) point->SetIsEmpty(false);
}

float TargetGroup::Load(TargetBase& point) {
    return GroupChoice::LoadRatio(point.TotalAICount(), point.Weight(), badWeightLogged_, TargetName.c_str());
}

TargetBase* TargetGroup::GetEmptyOrMinTarget() {
    TargetBase* chosen = nullptr;
    // A queue group hands out a line even when none is empty; a seat group returns null unless a
    // seat is empty.
    if (IsQueue) {
        emptyQueueTargets_.clear();
        TargetBase* least = nullptr;
        float leastLoad = std::numeric_limits<float>::infinity();
        for (const auto& r : TargetList) {
            TargetBase* t = r.Get();
            if (!t) continue;
            if (t->IsEmpty()) emptyQueueTargets_.push_back(t);
            const float load = Load(*t);
            // The test on least accepts the first live point whatever its load. The strict
            // comparison keeps the earlier line on a tie: loads 0.5, 0.2, 0.2 choose the second.
            if (!least || load < leastLoad) {
                least = t;
                leastLoad = load;
            }
        }
        // Several empty lines are shared out at random. With one or none, the load alone decides,
        // and an empty line gets no special preference.
        chosen = emptyQueueTargets_.size() >= 2 ? PickRandom(emptyQueueTargets_) : least;
    } else if (TargetList.size() == 1) {
        TargetBase* t = TargetList.front().Get();
        chosen = t && t->IsEmpty() ? t : nullptr;
    } else if (TargetList.size() >= 50) {
        // Large groups skip the scratch lists and the reservations. The loop runs to the end, so
        // the last empty seat wins: with seats 3, 17 and 41 empty, 41 is chosen.
        for (const auto& r : TargetList)
            if (TargetBase* t = r.Get(); t && t->IsEmpty()) chosen = t;
    } else {
        emptyTargets_.clear();
        emptyReservedTargets_.clear();
        for (const auto& r : TargetList) {
            TargetBase* t = r.Get();
            if (!t || !t->IsEmpty()) continue;
            emptyTargets_.push_back(t);
            if (t->IsConnectFull()) emptyReservedTargets_.push_back(t);
        }
        // Reserved seats go first, so an agent coming down the chain uses up the place kept for
        // it. With seats 2, 5 and 7 empty and only 5 reserved, 5 is chosen.
        chosen = !emptyReservedTargets_.empty() ? PickRandom(emptyReservedTargets_) : PickRandom(emptyTargets_);
    }
    Promise(chosen);
    return chosen;
}

// False means there was room and a point has now been reserved for the caller; true means nothing
// was marked. In a chain the walk stops at the first next group with room, so one call reserves in
// one group only.
bool TargetGroup::IsLinkGroupFullAndMark() {
    if (DependsOnNext()) {
        for (const auto& r : linkGroupMustPass->NextTargetGroupList)
            if (TargetGroupBase* g = r.Get(); g && !g->IsLinkFullAndMark()) return false;
        return true;
    }
    notFullTargets_.clear();
    for (const auto& r : TargetList) {
        TargetBase* t = r.Get();
        // A queue always qualifies, even when reserved, while a seat has to be both free and
        // unreserved.
        if (t && (IsQueue || (!t->IsFull() && !t->IsConnectFull()))) notFullTargets_.push_back(t);
    }
    if (notFullTargets_.empty()) return true;
    // The last open point is still granted, hence false, but the group is flagged connect-full
    // along with it. In a seat group the next call finds no open point and returns true.
    if (notFullTargets_.size() == 1) {
        notFullTargets_.front()->SetIsConnectFull(true);
        IsConnectFull = true;
        return false;
    }
    TargetBase* reserve = nullptr;
    LinkBase* firstLink = notFullTargets_.front()->LinkObject.Get();
    if (firstLink && firstLink->IsGetOnNotify()) {
        // Prefers the point whose linked seat holds the most agents, the first on a tie. Starting
        // at -1 lets a point without a linked seat, counted as 0, be chosen, so reserve is never
        // null.
        int most = -1;
        for (TargetBase* t : notFullTargets_) {
            TargetBase* seat = t->LinkTarget.Get();
            const int riders = seat ? seat->TotalAICount() : 0;
            if (riders > most) {
                most = riders;
                reserve = t;
            }
        }
    } else {
        reserve = PickRandom(notFullTargets_);
    }
    reserve->SetIsConnectFull(true);
    return false;
}

void TargetGroup::Describe(gh::TypeBuilder<TargetGroup>& t) { t.Base<TargetGroupBase>(); }

// ---------------------------------------------------------------- TargetPairGroup

TargetBase* TargetPairGroup::GetEmptyOrMinTarget() {
    TargetBase* chosen = nullptr;
    // The first empty line is taken straight away, without the random pick of the base class; the
    // lowest load decides only when no line is empty.
    if (IsQueue) {
        float leastLoad = std::numeric_limits<float>::infinity();
        TargetBase* least = nullptr;
        for (const auto& r : TargetList) {
            TargetBase* t = r.Get();
            if (!t) continue;
            if (t->IsEmpty()) {
                chosen = t;
                break;
            }
            const float load = Load(*t);
            if (!least || load < leastLoad) {
                least = t;
                leastLoad = load;
            }
        }
        if (!chosen) chosen = least;
    } else {
        pairable_.clear();
        for (const auto& r : TargetList) {
            TargetBase* t = r.Get();
            TargetBase* seat = t ? t->LinkTarget.Get() : nullptr;
            // The linked seat decides, not the point's own state: it must be taken, its agent must
            // have arrived, and no other point may be paired with it.
            if (seat && !seat->IsEmpty() && seat->IsReach && !seat->IsBinded) pairable_.push_back(t);
        }
        chosen = PickRandom(pairable_);
        // Bound at once, so the next request cannot pair the same seat again. FreeSeat on that
        // seat lifts the binding.
        if (chosen) chosen->LinkTarget->IsBinded = true;
    }
    Promise(chosen);
    return chosen;
}

void TargetPairGroup::Describe(gh::TypeBuilder<TargetPairGroup>& t) { t.Base<TargetGroup>(); }

// ---------------------------------------------------------------- take groups

int TargetTakeGroupBase::GetTotalAICount() {
    int total = 0;
    for (const auto& r : TargetList) {
        TargetBase* t = r.Get();
        TargetBase* seat = t ? t->LinkTarget.Get() : nullptr;
        if (!seat) continue;
        // The count follows the linked seats rather than the points. With five seats, two of them
        // occupied, a take-off group reports 3 and a take-on group 2.
        if (takeOff_ ? seat->IsEmpty() : !seat->IsEmpty()) ++total;
    }
    if (DependsOnNext()) total += NextGroupsTotal();
    return total;
}

TargetBase* TargetTakeGroupBase::GetEmptyOrMinTarget() {
    if (IsQueue) return nullptr;
    candidates_.clear();
    for (const auto& r : TargetList) {
        auto* t = dynamic_cast<TargetTakePoint*>(r.Get());
        TargetBase* seat = t ? t->LinkTarget.Get() : nullptr;
        if (!t || !seat || !t->IsEmpty()) continue;
        // Getting out needs an occupied seat, getting in an empty one; the point itself must be
        // free in both cases.
        if (takeOff_ ? !seat->IsEmpty() : seat->IsEmpty()) candidates_.push_back(t);
    }
    TargetTakePoint* chosen = PickRandom(candidates_);
    if (!chosen) return nullptr;
    chosen->SetIsEmpty(false);
    // The taken seat changes when the agent leaves the point; hooked once per point.
    if (LinkBase* link = chosen->LinkObject.Get()) {
        // The handler turns the seat to the opposite of what the filter above asked for: getting
        // out leaves it empty, getting in leaves it taken.
        if (takeOff_)
            link->NextAction.AddOnce(AgentCallbacks::Handler(chosen, &TargetTakePoint::SetEmptyTrue));
        else
            link->NextAction.AddOnce(AgentCallbacks::Handler(chosen, &TargetTakePoint::SetEmptyFalse));
    }
    return chosen;
}

void TargetTakeOffGroup::Describe(gh::TypeBuilder<TargetTakeOffGroup>& t) { t.Base<TargetGroup>(); }
void TargetTakeOnGroup::Describe(gh::TypeBuilder<TargetTakeOnGroup>& t) { t.Base<TargetGroup>(); }
