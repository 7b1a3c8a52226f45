#pragma once
// World ray tests against the colliders of the running scenes.

#include <limits>

#include "engine/core/Geometry.h"
#include "engine/world/Collider.h"

namespace gh {

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The closest hit of the ray among enabled colliders on active objects within
    // maxDistance; false (hit untouched) when nothing is hit. Equal distances go to the
    // collider that comes first in scene order.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
};

}  // namespace gh
