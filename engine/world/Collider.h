#pragma once
// Colliders: the shapes that world ray tests (and so taps on world objects) hit. A box or a
// sphere in the object's local space, moved, turned and scaled with the object. A collider
// takes part in ray tests while it is enabled on an active object; its world bounds can be
// read at any time.

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class Collider;

// One hit of a ray test.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;

    Transform* transform() const;
    SceneObject* gameObject() const;
};

class Collider : public Component {
public:
    // The axis-aligned world box around the shape.
    virtual Bounds bounds() const = 0;
    // The first point where the ray enters the shape within maxDistance. A ray that starts
    // inside the shape does not hit it.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    static void Describe(TypeBuilder<Collider>& t);

protected:
    Collider() = default;
    Collider(const Collider&) = default;
};

class BoxCollider final : public Collider {
public:
    Vec3 center;              // local
    Vec3 size = Vec3::one();  // local

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider final : public Collider {
public:
    Vec3 center;          // local
    float radius = 0.5f;  // local, scaled by the largest axis of the object's scale

    Vec3 worldCenter() const;
    float worldRadius() const;

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace gh
