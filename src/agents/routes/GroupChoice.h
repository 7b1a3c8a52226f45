#pragma once
// The least-loaded choice among groups that areas and the next-group selector share, and the
// load ratio of points and groups.

#include <vector>

#include "engine/core/Ref.h"

class TargetGroupBase;

namespace GroupChoice {

// count / weight; a weight of zero or less counts as full (+infinity, logged once per caller).
float LoadRatio(int count, float weight, bool& badWeightLogged, const char* who);

// Walks `groups` in order and keeps the least loaded by the routing's rules. Groups switched off are
// skipped, and so are groups without points (areas count their groups' points; with
// `areasWithoutPointsCount` an area is never skipped for that). A full group never replaces a
// choice that is not full. nullptr when every group was skipped.
TargetGroupBase* LeastLoaded(const std::vector<gh::Ref<TargetGroupBase>>& groups, bool areasWithoutPointsCount,
                             bool& badWeightLogged, bool& noPhaseLogged);

}  // namespace GroupChoice
