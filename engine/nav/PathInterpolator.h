#pragma once
// A cursor over a point list: the distance along the polyline, the position there, the current
// segment's tangent, the end point and the remaining distance. Made once per mover and reused for
// every path; setting a list copies it into storage that is kept, so steady use allocates nothing.

#include <vector>

#include "engine/core/Vec.h"

namespace gh::nav {

class PathInterpolator {
public:
    // A list of at least two points makes the cursor valid at distance 0; fewer (or none) make it
    // invalid.
    void SetPath(const std::vector<Vec3>& points);
    void SetPath(std::nullptr_t);

    bool valid() const { return valid_; }

    float distance() const { return distance_; }
    // Moves the cursor to the segment holding `d` (clamped to no segment before the first).
    void SetDistance(float d);

    // On the polyline at the cursor; at or beyond the end, the last point.
    Vec3 position() const;
    // From the current segment's start to its end, not normalised.
    Vec3 tangent() const;
    Vec3 endPoint() const;
    // Path length minus distance (negative beyond the end).
    float remainingDistance() const { return totalDistance_ - distance_; }
    void SetRemainingDistance(float r) { SetDistance(totalDistance_ - r); }
    float totalDistance() const { return totalDistance_; }

    // Moves the cursor to the point of the path closest to `point`.
    void MoveToClosestPoint(const Vec3& point);
    // The cursor's position followed by the points after it.
    void GetRemainingPath(std::vector<Vec3>& buffer) const;

private:
    std::vector<Vec3> points_;
    bool valid_ = false;
    int segment_ = 0;
    float distance_ = 0.0f;
    float segmentStart_ = 0.0f;   // distance at the current segment's start
    float segmentLength_ = 0.0f;
    float totalDistance_ = 0.0f;

    void EnterSegment(int index);
};

}  // namespace gh::nav
