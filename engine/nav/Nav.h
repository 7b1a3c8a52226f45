#pragma once
// The navigation module: paths searched between two points for the movers (PathRequester on the
// mover's object, answers through completion callbacks), the pooled paths, the path cursor, and
// the optional waypoint graph a scene can provide.

#include "engine/nav/NavSystem.h"
#include "engine/nav/Path.h"
#include "engine/nav/PathInterpolator.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/WaypointGraph.h"

namespace gh {
class TypeRegistry;
void RegisterNavTypes(TypeRegistry& registry);
}  // namespace gh
