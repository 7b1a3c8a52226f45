#include "engine/world/Physics.h"

#include "engine/core/Object.h"

namespace gh {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    RaycastHit best;
    for (Collider* c : Object::FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        RaycastHit h;
        if (c->Raycast(ray, maxDistance, h) && (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    }
    if (found) hit = best;
    return found;
}

}  // namespace gh
