#include "engine/world/Collider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace gh {
namespace {

bool IsFlat(const Vec3& scale) {
    return std::fabs(scale.x) < 1.0e-12f || std::fabs(scale.y) < 1.0e-12f || std::fabs(scale.z) < 1.0e-12f;
}

}  // namespace

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}
SceneObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Base<Component>();
}

// ---- box ----

Bounds BoxCollider::bounds() const {
    const Transform* t = transform();
    Vec3 half = size * 0.5f;
    Bounds b(t->TransformPoint(center), Vec3::zero());
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                    center.z + ((i & 4) ? half.z : -half.z)};
        b.Encapsulate(t->TransformPoint(corner));
    }
    return b;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform* t = transform();
    if (IsFlat(t->lossyScale())) return false;
    // In the box's own space the test is against an axis-aligned box; the ray parameter is
    // the same in both spaces because the mapping is affine and the world direction is unit.
    Vec3 localOrigin = t->InverseTransformPoint(ray.origin);
    Vec3 localDir = t->InverseTransformPoint(ray.origin + ray.direction) - localOrigin;
    Bounds box(center, Vec3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    if (box.Contains(localOrigin)) return false;
    Ray local;
    local.origin = localOrigin;
    local.direction = localDir;  // deliberately not normalised
    float distance = 0.0f;
    if (!box.IntersectRay(local, distance) || distance > maxDistance) return false;

    // The face entered: the axis on which the entry point lies on the box's surface.
    Vec3 p = localOrigin + localDir * distance;
    Vec3 rel = p - box.center;
    Vec3 ext = box.extents;
    float dx = ext.x > 0 ? std::fabs(rel.x) / ext.x : 0.0f;
    float dy = ext.y > 0 ? std::fabs(rel.y) / ext.y : 0.0f;
    float dz = ext.z > 0 ? std::fabs(rel.z) / ext.z : 0.0f;
    Vec3 localNormal = dx >= dy && dx >= dz ? Vec3{rel.x < 0 ? -1.0f : 1.0f, 0, 0}
                       : dy >= dz           ? Vec3{0, rel.y < 0 ? -1.0f : 1.0f, 0}
                                            : Vec3{0, 0, rel.z < 0 ? -1.0f : 1.0f};
    Vec3 s = t->lossyScale();
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = t->TransformDirection(Vec3{localNormal.x / s.x, localNormal.y / s.y, localNormal.z / s.z})
                     .normalized();
    return true;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

// ---- sphere ----

Vec3 SphereCollider::worldCenter() const {
    return transform()->TransformPoint(center);
}

float SphereCollider::worldRadius() const {
    Vec3 s = transform()->lossyScale();
    return std::fabs(radius) * std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
}

Bounds SphereCollider::bounds() const {
    float r = worldRadius();
    return Bounds(worldCenter(), Vec3{r, r, r} * 2.0f);
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vec3 c = worldCenter();
    float r = worldRadius();
    if (r <= 0.0f) return false;
    Vec3 oc = ray.origin - c;
    float c2 = Vec3::Dot(oc, oc) - r * r;
    if (c2 <= 0.0f) return false;  // starts inside
    float b = Vec3::Dot(oc, ray.direction);
    float disc = b * b - c2;
    if (b > 0.0f || disc < 0.0f) return false;  // points away, or misses
    float distance = -b - std::sqrt(disc);
    if (distance > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = (hit.point - c).normalized();
    return true;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

}  // namespace gh
