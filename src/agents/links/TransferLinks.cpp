/*
 * Transfers an agent by ending it at one point and creating another elsewhere. LinkTransferStart
 * chooses a following group, takes a point from it and calls SpawnAI on the LinkTransferEnd there,
 * then gives up the arriving agent; if that fails, it retries at intervals. After a delay the end
 * chooses a group from its own parent's list and has its pool create an agent for it, passing on
 * the skin index. IsSpawning spans the end's work from SpawnAI to the end of the routine, and the
 * start's first attempt respects it.
 */
#include "src/agents/links/TransferLinks.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/links/LinkGroupMustPass.h"
#include "src/agents/routes/TargetBase.h"
#include "src/agents/routes/TargetGroupBase.h"
#include "src/agents/spawners/AIPool.h"

namespace {

// A group's load: agents over points; a group without points is never chosen (+infinity).
float Load(TargetGroupBase& g) {
    // For example, 3 agents over 4 points give 0.75; the casts keep the division from rounding
    // down to 0.
    const int points = g.TargetListCount();
    if (points <= 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(g.TotalAICount()) / static_cast<float>(points);
}

gh::Ref<LinkGroupMustPass> ParentMustPass(const gh::Component& c) {
    gh::Transform* parent = c.transform()->parent();
    return gh::Ref<LinkGroupMustPass>(parent ? parent->gameObject()->GetComponent<LinkGroupMustPass>() : nullptr);
}

}  // namespace

// ---------------------------------------------------------------- start

void LinkTransferStart::Start() { linkGroupMustPass = ParentMustPass(*this); }

// Weights play no part here, and ties keep the earlier entry: loads of 0.5, 0.25 and 0.25 choose
// the second group.
TargetGroupBase* LinkTransferStart::GetNextTargetGroup() {
    minGroup = {};
    TargetGroupBase* best = nullptr;
    float bestLoad = std::numeric_limits<float>::infinity();
    if (LinkGroupMustPass* m = linkGroupMustPass.Get()) {
        for (const auto& r : m->NextTargetGroupList) {
            TargetGroupBase* g = r.Get();
            if (!g || !g->gameObject()->activeSelf()) continue;
            const float load = Load(*g);
            if (std::isinf(load)) continue;
            if (!best || load < bestLoad) {
                best = g;
                bestLoad = load;
            }
        }
    }
    minGroup = gh::Ref<TargetGroupBase>(best);
    return best;
}

// Returns false, leaving the agent at this point, when the group offers no point, the point has no
// end link, or testSpawning is set and the end is busy.
bool LinkTransferStart::HandTo(OxAILerp* ai, bool testSpawning) {
    TargetGroupBase* g = minGroup.Get();
    TargetBase* point = g ? g->GetNextTarget() : nullptr;
    endTarget = gh::Ref<TargetBase>(point);
    if (!point) return false;
    LinkTransferEnd* end = point->GetComponent<LinkTransferEnd>();
    curTransferEnd = gh::Ref<LinkTransferEnd>(end);
    if (!end || (testSpawning && end->IsSpawning)) return false;
    // Has to come before the agent is given up, because SpawnAI reads its skin index.
    end->SpawnAI(ai);
    if (TargetBase* t = Target.Get()) t->CallBackForDestroyFirstAI(ai);
    return true;
}

void LinkTransferStart::Run(OxAILerp* ai) {
    LinkBase::Run(ai);
    // The point is freed on arrival, even if this agent then has to wait for an end.
    if (TargetBase* t = Target.Get()) t->SetIsEmpty(true);
    if (!ai) return;
    if (!GetNextTargetGroup()) {
        if (!noGroupLogged_) {
            noGroupLogged_ = true;
            gh::Log::Warning("LinkTransferStart at " + gameObject()->name + ": no active following group; the agent waits");
        }
    }
    if (!HandTo(ai, true)) StartRoutine(WaitForEnd(gh::Ref<OxAILerp>(ai)));
}

gh::Routine LinkTransferStart::WaitForEnd(gh::Ref<OxAILerp> ai) {
    for (;;) {
        co_await gh::Wait::Seconds(waitForSeconds);
        OxAILerp* a = ai.Get();
        if (!a) co_return;
        // A group once chosen is kept for the retries. Only a missing one is searched for again,
        // so the agent can leave once a group becomes active.
        if (!minGroup) GetNextTargetGroup();
        // Retries do not test IsSpawning, so after the first wait a busy end is accepted as well.
        if (HandTo(a, false)) co_return;
    }
}

void LinkTransferStart::Describe(gh::TypeBuilder<LinkTransferStart>& t) { t.Base<LinkBase>(); }

// ---------------------------------------------------------------- end

void LinkTransferEnd::Awake() {
    LinkBase::Awake();
    aiPool = gh::Ref<AIPool>(GetComponent<AIPool>());
    targetBase = gh::Ref<TargetBase>(GetComponent<TargetBase>());
    linkGroupMustPass = ParentMustPass(*this);
    gh::Transform* parent = transform()->parent();
    selfGroup = gh::Ref<TargetGroupBase>(parent ? parent->gameObject()->GetComponent<TargetGroupBase>() : nullptr);
    hasAngryTarget = selfGroup && selfGroup->AngryTarget;
}

// A negative value means not set yet. DelayTime is taken over on first use, and later changes to
// it have no effect here.
float LinkTransferEnd::SpawnWaitForSeconds() {
    if (spawnWaitForSeconds < 0.0f) spawnWaitForSeconds = DelayTime;
    return spawnWaitForSeconds;
}

// The flag is set before the routine starts, so another start sees the end as busy at once. Only
// the skin index is kept, as the old agent is given up right after this call; -1 stands for no
// agent.
void LinkTransferEnd::SpawnAI(OxAILerp* ai) {
    IsSpawning = true;
    StartRoutine(SpawnRoutine(ai ? ai->SkinIndex : -1));
}

// Compares load divided by weight, so a heavier group may win with more agents: load 0.6 at weight
// 2 counts as 0.3 and beats 0.4 at weight 1. Equal loads go to the higher weight, and a full tie
// keeps the earlier entry. The ratio is used only when both weights are above 0, which also rules
// out a division by zero.
TargetGroupBase* LinkTransferEnd::GetNextTargetGroup() {
    TargetGroupBase* best = nullptr;
    float bestLoad = 0.0f;
    if (LinkGroupMustPass* m = linkGroupMustPass.Get()) {
        for (const auto& r : m->NextTargetGroupList) {
            TargetGroupBase* g = r.Get();
            if (!g || !g->gameObject()->activeSelf()) continue;
            const float load = Load(*g);
            if (std::isinf(load)) continue;
            if (!best) {
                best = g;
                bestLoad = load;
            } else if (load == bestLoad) {
                if (g->Weight > best->Weight) best = g, bestLoad = load;
            } else if (g->Weight > 0.0f && best->Weight > 0.0f && load / g->Weight < bestLoad / best->Weight) {
                best = g;
                bestLoad = load;
            }
        }
    }
    // The fallback group is taken without testing its load or whether it is active. If there is
    // none either, the type becomes None and SpawnRoutine creates no agent.
    if (!best && hasAngryTarget) best = selfGroup->AngryTarget.Get();
    minGroup = gh::Ref<TargetGroupBase>(best);
    linkTargetGroupEnum = best ? best->TargetType : TargetEnum::None;
    return best;
}

gh::Routine LinkTransferEnd::SpawnRoutine(int skin) {
    co_await gh::Wait::Seconds(SpawnWaitForSeconds());
    TargetGroupBase* next = GetNextTargetGroup();
    AIPool* pool = aiPool.Get();
    if (!next || !pool) {
        if (!noGroupLogged_) {
            noGroupLogged_ = true;
            gh::Log::Warning("LinkTransferEnd at " + gameObject()->name +
                             (pool ? ": no active following group and no angry target" : ": no AIPool to re-create the agent"));
        }
    } else if (OxAILerp* agent = pool->CreateOneWithTargetGroup(linkTargetGroupEnum, skin)) {
        // An agent still waiting after its creation did not get under way to the chosen group, so
        // it is sent to the fallback group or, without one, told to retry its first step.
        if (agent->AIState == AIStateEnum::Waiting) {
            if (hasAngryTarget) {
                agent->InsertNextGroup(selfGroup->AngryTarget->TargetType);
                if (TargetBase* t = targetBase.Get()) t->CallBack(agent, nullptr);
            } else {
                gh::Log::Warning("LinkTransferEnd at " + gameObject()->name +
                                 ": the new agent has nowhere to go and no angry target; it waits");
                agent->RetryFirstStepIfWaiting();
            }
        }
    }
    // Reached on the failing paths too; otherwise a start's first attempt would keep finding this
    // end busy.
    IsSpawning = false;
    // A queue's point is not freed here, nor is one whose parent has no group.
    if (TargetGroupBase* g = selfGroup.Get(); g && !g->IsQueue)
        if (TargetBase* t = targetBase.Get()) t->SetIsEmpty(true);
}

void LinkTransferEnd::Describe(gh::TypeBuilder<LinkTransferEnd>& t) { t.Base<LinkBase>(); }
