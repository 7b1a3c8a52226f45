// The route half of the agent: its skin, its route of group ids, the reach limits, the speed
// update and the return to the pool.

#include <cctype>

#include "engine/core/Log.h"
#include "engine/sched/Routine.h"
#include "src/agents/AgentWorld.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/anim/PlayerCtrl.h"
#include "src/agents/routes/OxPath.h"
#include "src/agents/routes/TargetArea.h"
#include "src/agents/routes/TargetBase.h"
#include "src/agents/routes/TargetGroupBase.h"
#include "src/framework/OxPool.h"
#include "src/state/GlobalData.h"

namespace {

// The skin number: the digits right after the kind's name ("Passenger21(Clone)" of kind
// Passenger2 is skin 1); a name without them is skin 1.
int ParseSkin(const std::string& name, AIEnum kind) {
    std::string_view rest = name;
    const std::string_view kindName = gh::EnumInfo<AIEnum>::Name(kind);
    // When the object's name doesn't begin with the kind's name nothing is cut, so digits are then
    // looked for at the very start of the name.
    if (!kindName.empty() && rest.substr(0, kindName.size()) == kindName) rest.remove_prefix(kindName.size());
    int value = 0;
    std::size_t digits = 0;
    // The cast is needed because isdigit is undefined for negative char values. Stopping at nine
    // digits caps the value at 999999999, which fits a 32-bit int.
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])) && digits < 9) {
        value = value * 10 + (rest[digits] - '0');
        ++digits;
    }
    // No digits gives skin 1, but an explicit 0 is kept: "Passenger20" of kind Passenger2 is skin
    // 0.
    return digits == 0 ? 1 : value;
}

}  // namespace

void OxAILerp::InitRoute() {
    // AIEnum here is the member, which hides the enum type of the same name inside the class; the
    // type has to be written ::AIEnum, as UpdateNPCSpeed does.
    SkinIndex = ParseSkin(gameObject()->name, AIEnum);
    TargetGroupList.clear();
    for (const std::string& n : TargetGroupNameList) {
        const TargetEnum id = OxPath::StringToTargetEnum(n);
        // Names that map to no known group are dropped, so the route can be shorter than the name
        // list and their indices need not match.
        if (id != TargetEnum::None) TargetGroupList.push_back(id);
    }
    AngryTargetGroupList.clear();
    for (const std::string& n : AngryTargetGroupNameList) {
        const TargetEnum id = OxPath::StringToTargetEnum(n);
        if (id != TargetEnum::None) AngryTargetGroupList.push_back(id);
    }
    CanReachMultipleTimesDic.clear();
    OriginCanReachMultipleTimesDic.clear();
    for (const CanReachTimes& c : CanReachMultipleTimes) {
        const TargetEnum id = OxPath::StringToTargetEnum(c.TargetGroupOrArea);
        // The working map is counted down while walking; the Origin map keeps the configured
        // counts to restore from. emplace ignores a repeated id, so the first entry for a group or
        // area wins in both maps.
        CanReachMultipleTimesDic.emplace(id, c.Count);
        OriginCanReachMultipleTimesDic.emplace(id, c.Count);
    }
}

void OxAILerp::ResetTargetGroupIndex() {
    curTargetGroupIndex = 0;
    curAngryTargetGroupIndex = 0;
    canSearch = false;
    // Restores spent limits in place. The group lists are not rebuilt here, so a group put in by
    // InsertNextGroup stays until InitRoute runs again.
    for (const auto& [id, count] : OriginCanReachMultipleTimesDic) CanReachMultipleTimesDic[id] = count;
}

// Makes id the very next group by dropping the entries already walked and putting it in front.
// With the list A, B, C, D and index 3, inserting X gives X, D and index 0.
void OxAILerp::InsertNextGroup(TargetEnum id) {
    int at = curTargetGroupIndex;
    if (at > static_cast<int>(TargetGroupList.size())) at = static_cast<int>(TargetGroupList.size());
    if (at > 0) {
        TargetGroupList.erase(TargetGroupList.begin(), TargetGroupList.begin() + at);
        at = 0;
    }
    TargetGroupList.insert(TargetGroupList.begin() + at, id);
    curTargetGroupIndex = at;
}

TargetBase* OxAILerp::CurTarget() const { return curTarget.Get(); }
void OxAILerp::SetCurTarget(TargetBase* target) { curTarget = gh::Ref<TargetBase>(target); }

// Asks the current group for a point without testing limits, charging them or moving the index on;
// MoveToNextTarget does all three itself.
TargetBase* OxAILerp::GetNextTarget() {
    if (TargetGroupList.empty()) return nullptr;
    if (curTargetGroupIndex >= static_cast<int>(TargetGroupList.size()))
        curTargetGroupIndex = static_cast<int>(TargetGroupList.size()) - 1;
    TargetGroupBase* group = OxPath::GetTargetGroup(TargetGroupList[static_cast<std::size_t>(curTargetGroupIndex)]);
    return group ? group->GetNextTarget() : nullptr;
}

// An id without an entry has no limit, so it is never used up.
bool OxAILerp::LimitUsedUp(TargetEnum id) const {
    auto it = CanReachMultipleTimesDic.find(id);
    return it != CanReachMultipleTimesDic.end() && it->second <= 0;
}

// Takes one step along the route: choose a group, test its limits, get a point, charge one visit
// and start walking. Each failure leaves the agent Waiting with the index unchanged, so a later
// call tries the same group again.
void OxAILerp::MoveToNextTarget(bool isFirst) {
    if (isFirst) ResetTargetGroupIndex();
    QueueIndex = -1;
    curTarget = {};
    if (TargetGroupList.empty()) {
        AIState = AIStateEnum::Waiting;
        return;
    }
    // Past the end the last group is repeated: with three groups, index 3 becomes 2.
    if (curTargetGroupIndex >= static_cast<int>(TargetGroupList.size()))
        curTargetGroupIndex = static_cast<int>(TargetGroupList.size()) - 1;
    TargetGroupBase* group = OxPath::GetTargetGroup(TargetGroupList[static_cast<std::size_t>(curTargetGroupIndex)]);
    if (!group) {
        AIState = AIStateEnum::Waiting;
        return;
    }
    // The limits are tested before a point is asked for: a point handed out and then not walked to
    // would stay marked taken and counted for good.
    TargetBase* point = nullptr;
    if (group->IsArea) {
        auto* area = dynamic_cast<TargetAreaBase*>(group);
        if (LimitUsedUp(group->TargetType)) {
            AIState = AIStateEnum::Waiting;
            return;
        }
        TargetGroupBase* chosen = area ? area->GetNextTargetGroup() : nullptr;
        // The chosen group's own limit matters only when the area has none, matching the charge
        // below, which prefers the area's entry.
        if (chosen && !CanReachMultipleTimesDic.count(group->TargetType) && LimitUsedUp(chosen->TargetType)) {
            AIState = AIStateEnum::Waiting;
            return;
        }
        point = chosen ? chosen->GetNextTarget() : nullptr;
    } else {
        TargetAreaBase* area = group->IsParentArea ? group->Area.Get() : nullptr;
        // For a plain group both limits are tested, its area's and its own, although only one of
        // them is charged afterwards.
        if ((area && LimitUsedUp(area->TargetType)) || LimitUsedUp(group->TargetType)) {
            AIState = AIStateEnum::Waiting;
            return;
        }
        point = group->GetNextTarget();
    }
    if (!point) {
        AIState = AIStateEnum::Waiting;
        return;
    }
    curTarget = gh::Ref<TargetBase>(point);
    // One entry is used up: the area's when the point's group lies in a limited area, else the group's.
    if (TargetGroupBase* g = point->Group.Get()) {
        TargetAreaBase* area = g->IsParentArea ? g->Area.Get() : nullptr;
        auto areaIt = area ? CanReachMultipleTimesDic.find(area->TargetType) : CanReachMultipleTimesDic.end();
        if (areaIt != CanReachMultipleTimesDic.end()) {
            --areaIt->second;
        } else {
            auto it = CanReachMultipleTimesDic.find(g->TargetType);
            if (it != CanReachMultipleTimesDic.end()) --it->second;
        }
    }
    AIState = AIStateEnum::ToTarget;
    // The index moves on only once a point is secured.
    ++curTargetGroupIndex;
    MoveToPos(point->Position);
}

TargetBase* OxAILerp::GetNextAngryTarget() {
    if (AngryTargetGroupList.empty()) return nullptr;
    if (curAngryTargetGroupIndex >= static_cast<int>(AngryTargetGroupList.size()))
        curAngryTargetGroupIndex = static_cast<int>(AngryTargetGroupList.size()) - 1;
    TargetGroupBase* group =
        OxPath::GetTargetGroup(AngryTargetGroupList[static_cast<std::size_t>(curAngryTargetGroupIndex)]);
    return group ? group->GetNextAngryTarget() : nullptr;
}

// Follows the angry route with its own index, neither testing nor charging the reach limits.
// Without a point the index stays, so the next call asks the same group.
void OxAILerp::MoveToAngryTarget() {
    QueueIndex = -1;
    TargetBase* point = GetNextAngryTarget();
    curTarget = gh::Ref<TargetBase>(point);
    if (!point) {
        AIState = AIStateEnum::Waiting;
        return;
    }
    AIState = AIStateEnum::ToTarget;
    ++curAngryTargetGroupIndex;
    MoveToPos(point->Position);
}

// Makes the same two tests as the plain-group branch of MoveToNextTarget, without asking for a
// point or changing a count.
bool OxAILerp::MayEnter(const TargetGroupBase& g) const {
    const TargetAreaBase* area = g.IsParentArea ? g.Area.Get() : nullptr;
    return !LimitUsedUp(g.TargetType) && !(area && LimitUsedUp(area->TargetType));
}

// Gives one visit back to a limited id; an unlimited id stays unlimited because no entry is
// created.
void OxAILerp::AddReachCount(TargetEnum id) {
    auto it = CanReachMultipleTimesDic.find(id);
    if (it != CanReachMultipleTimesDic.end()) ++it->second;
}

// Returns -1 for an id without a limit, to tell it from 0, a limit that is used up.
int OxAILerp::GetReachCount(TargetEnum id) const {
    auto it = CanReachMultipleTimesDic.find(id);
    return it == CanReachMultipleTimesDic.end() ? -1 : it->second;
}

void OxAILerp::UpdateNPCSpeed(const std::string& /*text*/) {
    // Other kinds keep the speed they have.
    if (AIEnum != ::AIEnum::Passenger && AIEnum != ::AIEnum::LSG && AIEnum != ::AIEnum::indiarw) return;
    GlobalData* hub = GlobalData::Instance;
    if (!hub) {
        if (!noNpcSpeedHubLogged_) {
            noNpcSpeedHubLogged_ = true;
            gh::Log::Warning("OxAILerp '" + name() + "': no game state for the walking speed; keeping " +
                             std::to_string(speed));
        }
        return;
    }
    // Guiding triples the walking speed, and the controller gets half the result: a base of 2
    // gives speed 6 and ZouSpeed 3.
    speed = hub->GetNPCSpeed() * (hub->IsGuiding() ? 3.0f : 1.0f);
    if (PlayerCtrl* ctrl = PlayerController()) ctrl->ZouSpeed = speed * 0.5f;
}

void OxAILerp::DestroySelf() { StartRoutine(DestroyNextFrame()); }

gh::Routine OxAILerp::DestroyNextFrame() {
    // The return to the pool waits a frame, so the code that called DestroySelf finishes before
    // the object is handed back.
    co_await gh::Wait::Frame();
    canSearch = false;
    // Limits are refilled before the object goes back, so a reused agent doesn't start with spent
    // counts.
    for (const auto& [id, count] : OriginCanReachMultipleTimesDic) CanReachMultipleTimesDic[id] = count;
    Oxbow::OxPool::Instance().Destory(gameObject());
}

void OxAILerp::RetryFirstStepIfWaiting(float giveUpAfter) {
    if (AIState == AIStateEnum::Waiting) StartRoutine(RetryFirstStep(giveUpAfter));
}

// Tries again once a second. With giveUpAfter 3 it tries at 1, 2 and 3 seconds and gives up after
// the third failure; 2.5 also ends at 3, since the time is compared only after a try.
gh::Routine OxAILerp::RetryFirstStep(float giveUpAfter) {
    float waited = 0.0f;
    while (AIState == AIStateEnum::Waiting) {
        co_await gh::Wait::Seconds(1.0f);
        waited += 1.0f;
        // The state may have changed during the wait; stepping anyway would replace a target set
        // by someone else.
        if (AIState != AIStateEnum::Waiting) co_return;
        MoveToNextTarget(false);
        if (AIState == AIStateEnum::ToTarget) co_return;
        if (waited >= giveUpAfter) {
            gh::Log::Warning("OxAILerp '" + name() + "': its first group gave it nothing for " +
                             std::to_string(static_cast<int>(waited)) + " s; back to its pool");
            DestroySelf();
            co_return;
        }
    }
}
