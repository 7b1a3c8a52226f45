#pragma once
// Screen rectangles, axis-aligned boxes, planes and rays.

#include "engine/core/Vec.h"

namespace gh {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges: min inclusive, max exclusive.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward();  // unit length

    Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(d.normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    Bounds() = default;
    Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    void SetMinMax(const Vec3& mn, const Vec3& mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    bool Contains(const Vec3& p) const;
    void Encapsulate(const Vec3& p) { SetMinMax(Vec3::Min(min(), p), Vec3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    bool Intersects(const Bounds& b) const;
    // Distance along the ray to the box (0 when the origin is inside); false when it misses.
    bool IntersectRay(const Ray& ray, float& distance) const;
    Vec3 ClosestPoint(const Vec3& p) const { return Vec3::Max(min(), Vec3::Min(max(), p)); }
};

struct Plane {
    Vec3 normal = Vec3::up();  // unit length
    float distance = 0.0f;     // from the origin along -normal (Dot(normal, p) + distance == 0 on the plane)

    Plane() = default;
    Plane(const Vec3& n, const Vec3& point) : normal(n.normalized()), distance(-Vec3::Dot(normal, point)) {}
    Plane(const Vec3& n, float d) : normal(n.normalized()), distance(d) {}

    float GetDistanceToPoint(const Vec3& p) const { return Vec3::Dot(normal, p) + distance; }
    bool GetSide(const Vec3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    Vec3 ClosestPointOnPlane(const Vec3& p) const { return p - normal * GetDistanceToPoint(p); }
    // Distance along the ray to the plane; false when parallel or behind the origin.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace gh
