#pragma once
// Walkable waypoints of a scene: points and the two-way links between them (pairs of point
// indexes). A path from a start to an end runs from the start to its nearest point, along the
// shortest chain of links (A*, ties broken by point index), to the end's nearest point and on to
// the end. Points that no chain joins give the straight segment.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"

namespace gh::nav {

class WaypointGraph : public Component {
public:
    std::vector<Vec3> points;
    std::vector<int> links;  // index pairs: a0, b0, a1, b1, ...

    // Writes the polyline into `out` (cleared first). False when the graph cannot join the two.
    bool FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& out);

    void Awake() override { Rebuild(); }
    void OnEnable() override;
    void OnDisable() override;
    // Re-reads points and links (after they were changed in code).
    void Rebuild();

    static void Describe(TypeBuilder<WaypointGraph>& t);

private:
    int Nearest(const Vec3& p) const;
    std::vector<std::vector<int>> adjacency_;
    std::vector<float> g_;
    std::vector<int> from_;
    std::vector<char> closed_;
    std::vector<int> open_;
};

}  // namespace gh::nav
