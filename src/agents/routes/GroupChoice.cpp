/*
 * Picks one group from a list in a single pass, holding a current choice and testing each usable
 * group against it. Fullness is compared first, then the must-pass phase of the current choice,
 * then the number of agents relative to weight. Nothing is stored here: the callers own the flags
 * that limit the warnings.
 */
#include "src/agents/routes/GroupChoice.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "src/agents/links/LinkGroupMustPass.h"
#include "src/agents/routes/TargetGroupBase.h"

namespace GroupChoice {

float LoadRatio(int count, float weight, bool& badWeightLogged, const char* who) {
    if (weight <= 0.0f) {
        if (!badWeightLogged) {
            badWeightLogged = true;
            gh::Log::Warning(std::string(who) + ": a weight of " + std::to_string(weight) +
                             " counts as full in the load choice");
        }
        // Infinity is never less than another ratio, so such a group cannot win the ratio
        // comparison.
        return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(count) / weight;
}

namespace {

struct Candidate {
    TargetGroupBase* group = nullptr;
    bool full = false;
    int total = 0;
};

bool StartPhase(TargetGroupBase& g, bool& noPhaseLogged) {
    if (!g.linkGroupMustPass) {
        if (!noPhaseLogged) {
            noPhaseLogged = true;
            gh::Log::Warning("Group choice: group " + g.TargetName +
                             " is connect-full without a must-pass component; its phase counts as not Start");
        }
        return false;
    }
    return g.linkGroupMustPass->MustPassPhase == MustPassPhaseEnum::Start;
}

}  // namespace

TargetGroupBase* LeastLoaded(const std::vector<gh::Ref<TargetGroupBase>>& groups, bool areasWithoutPointsCount,
                             bool& badWeightLogged, bool& noPhaseLogged) {
    Candidate choice;
    for (const auto& r : groups) {
        TargetGroupBase* g = r.Get();
        if (!g || !g->gameObject()->activeSelf()) continue;
        const bool hasPoints =
            g->IsArea ? (areasWithoutPointsCount || g->TargetListCount() > 0) : !g->TargetList.empty();
        if (!hasPoints) continue;
        Candidate c{g, g->IsFull(), g->TotalAICount()};
        if (!choice.group) {
            choice = c;
            continue;
        }
        if (c.full && !choice.full) continue;  // never trade free seats for a full group
        bool replace = false;
        // A full choice gives way to any later usable group, even a full one, so when all are full
        // the last one is returned.
        if (choice.full) {
            replace = true;
        } else if (choice.group->IsDepenOnConnectFull() && StartPhase(*choice.group, noPhaseLogged)) {
            replace = true;
        } else if (choice.total == c.total) {
            // With equal totals the larger weight wins and a tie keeps the earlier group.
            replace = c.group->Weight > choice.group->Weight;
        } else {
            // For example, 4 agents at weight 2 give 2 and replace 3 agents at weight 1, which
            // give 3.
            replace = LoadRatio(c.total, c.group->Weight, badWeightLogged, "Group choice") <
                      LoadRatio(choice.total, choice.group->Weight, badWeightLogged, "Group choice");
        }
        if (replace) choice = c;
    }
    return choice.group;
}

}  // namespace GroupChoice
