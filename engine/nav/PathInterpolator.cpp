#include "engine/nav/PathInterpolator.h"

#include <cmath>
#include <limits>

namespace gh::nav {

void PathInterpolator::SetPath(const std::vector<Vec3>& points) {
    if (points.size() < 2) {
        SetPath(nullptr);
        return;
    }
    points_.assign(points.begin(), points.end());
    valid_ = true;
    totalDistance_ = 0.0f;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) totalDistance_ += Vec3::Distance(points_[i], points_[i + 1]);
    segmentStart_ = 0.0f;
    distance_ = 0.0f;
    EnterSegment(0);
}

void PathInterpolator::SetPath(std::nullptr_t) {
    points_.clear();
    valid_ = false;
    segment_ = 0;
    distance_ = segmentStart_ = segmentLength_ = totalDistance_ = 0.0f;
}

void PathInterpolator::EnterSegment(int index) {
    segment_ = index;
    segmentLength_ = Vec3::Distance(points_[index], points_[index + 1]);
}

void PathInterpolator::SetDistance(float d) {
    if (!valid_) return;
    distance_ = d;
    const int last = static_cast<int>(points_.size()) - 2;
    while (segment_ < last && distance_ > segmentStart_ + segmentLength_) {
        segmentStart_ += segmentLength_;
        EnterSegment(segment_ + 1);
    }
    while (segment_ > 0 && distance_ < segmentStart_) {
        EnterSegment(segment_ - 1);
        segmentStart_ -= segmentLength_;
    }
}

Vec3 PathInterpolator::position() const {
    if (!valid_) return Vec3::zero();
    float t = segmentLength_ > 0.0001f ? (distance_ - segmentStart_) / segmentLength_ : 0.0f;
    if (distance_ >= totalDistance_) t = 1.0f;
    return Vec3::Lerp(points_[segment_], points_[segment_ + 1], t);
}

Vec3 PathInterpolator::tangent() const {
    if (!valid_) return Vec3::zero();
    return points_[segment_ + 1] - points_[segment_];
}

Vec3 PathInterpolator::endPoint() const { return valid_ ? points_.back() : Vec3::zero(); }

void PathInterpolator::MoveToClosestPoint(const Vec3& point) {
    if (!valid_) return;
    float best = std::numeric_limits<float>::infinity();
    float bestDistance = 0.0f;
    float along = 0.0f;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec3 a = points_[i];
        const Vec3 ab = points_[i + 1] - a;
        const float len2 = ab.sqrMagnitude();
        float t = len2 > 1.0e-12f ? Vec3::Dot(point - a, ab) / len2 : 0.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const Vec3 closest = a + ab * t;
        const float d2 = (point - closest).sqrMagnitude();
        const float len = std::sqrt(len2);
        if (d2 < best) {
            best = d2;
            bestDistance = along + len * t;
        }
        along += len;
    }
    segment_ = 0;
    segmentStart_ = 0.0f;
    EnterSegment(0);
    SetDistance(bestDistance);
}

void PathInterpolator::GetRemainingPath(std::vector<Vec3>& buffer) const {
    if (!valid_) return;
    buffer.push_back(position());
    for (std::size_t i = static_cast<std::size_t>(segment_) + 1; i < points_.size(); ++i) buffer.push_back(points_[i]);
}

}  // namespace gh::nav
