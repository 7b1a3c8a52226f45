/*
 * Finds the shortest route between two places with an A* search over linked points, using the
 * straight-line distance to the goal as its estimate. Rebuild turns the link list into neighbour
 * lists and sizes the search arrays; FindPath picks its entry and exit through Nearest and
 * searches between them. Those arrays are members that FindPath overwrites, so two calls on one
 * graph must not overlap.
 */
#include "engine/nav/WaypointGraph.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/nav/NavSystem.h"

namespace gh::nav {

void WaypointGraph::Rebuild() {
    const int n = static_cast<int>(points.size());
    adjacency_.assign(static_cast<std::size_t>(n), {});
    // A trailing index without a partner is ignored. A bad pair is skipped and the rest still
    // apply; indexes 4 and 5 are reported as link 2.
    for (std::size_t i = 0; i + 1 < links.size(); i += 2) {
        const int a = links[i], b = links[i + 1];
        if (a < 0 || b < 0 || a >= n || b >= n || a == b) {
            Log::Warning("WaypointGraph '" + name() + "': link " + std::to_string(i / 2) + " names no pair of points");
            continue;
        }
        adjacency_[static_cast<std::size_t>(a)].push_back(b);
        adjacency_[static_cast<std::size_t>(b)].push_back(a);
    }
    g_.assign(static_cast<std::size_t>(n), 0.0f);
    from_.assign(static_cast<std::size_t>(n), -1);
    closed_.assign(static_cast<std::size_t>(n), 0);
    open_.reserve(static_cast<std::size_t>(n));
}

void WaypointGraph::OnEnable() { NavSystem::Current().SetGraph(this); }

void WaypointGraph::OnDisable() { NavSystem::Current().UnsetGraph(this); }

int WaypointGraph::Nearest(const Vec3& p) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float d = (points[i] - p).sqrMagnitude();
        // The strict comparison keeps the lowest index among equally near points.
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool WaypointGraph::FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& out) {
    out.clear();
    // Only a changed number of points is noticed here; after editing links alone, call Rebuild.
    if (adjacency_.size() != points.size()) Rebuild();
    const int s = Nearest(start), e = Nearest(end);
    if (s < 0 || e < 0) return false;
    const float inf = std::numeric_limits<float>::infinity();
    std::fill(g_.begin(), g_.end(), inf);
    std::fill(from_.begin(), from_.end(), -1);
    std::fill(closed_.begin(), closed_.end(), 0);
    open_.clear();
    g_[static_cast<std::size_t>(s)] = 0.0f;
    open_.push_back(s);
    const Vec3 goal = points[static_cast<std::size_t>(e)];
    bool found = false;
    while (!open_.empty()) {
        // The open node with the least estimate; the lower index wins ties (deterministic).
        std::size_t bestAt = 0;
        float bestF = inf;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const int n = open_[i];
            const float f = g_[static_cast<std::size_t>(n)] + Vec3::Distance(points[static_cast<std::size_t>(n)], goal);
            if (f < bestF || (f == bestF && n < open_[bestAt])) {
                bestF = f;
                bestAt = i;
            }
        }
        const int cur = open_[bestAt];
        open_[bestAt] = open_.back();
        open_.pop_back();
        if (cur == e) {
            found = true;
            break;
        }
        // The straight-line estimate never exceeds the way left along links, so a point's cost is
        // final once it leaves open_.
        closed_[static_cast<std::size_t>(cur)] = 1;
        for (int next : adjacency_[static_cast<std::size_t>(cur)]) {
            if (closed_[static_cast<std::size_t>(next)]) continue;
            const float g = g_[static_cast<std::size_t>(cur)] +
                            Vec3::Distance(points[static_cast<std::size_t>(cur)], points[static_cast<std::size_t>(next)]);
            if (g < g_[static_cast<std::size_t>(next)]) {
                // An infinite cost means the point was never queued. A cheaper route to a queued
                // point only lowers its cost, so open_ holds no duplicates.
                if (g_[static_cast<std::size_t>(next)] == inf) open_.push_back(next);
                g_[static_cast<std::size_t>(next)] = g;
                from_[static_cast<std::size_t>(next)] = cur;
            }
        }
    }
    if (!found) return false;
    out.push_back(end);
    // The first point's from_ is -1, which ends the walk. A chain 2, 5, 7 is written as end, 7, 5,
    // 2, start and then reversed.
    for (int n = e; n >= 0; n = from_[static_cast<std::size_t>(n)]) out.push_back(points[static_cast<std::size_t>(n)]);
    out.push_back(start);
    std::reverse(out.begin(), out.end());
    return true;
}

void WaypointGraph::Describe(TypeBuilder<WaypointGraph>& t) {
    t.Base<Component>().Field("points", &WaypointGraph::points).Field("links", &WaypointGraph::links);
}

}  // namespace gh::nav
