#include "engine/world/Rigidbody.h"

#include "engine/core/Transform.h"

namespace gh {

void Rigidbody::FixedUpdate() {
    const float dt = FixedStep::deltaTime();
    if (isKinematic) {
        force_ = Vec3::zero();
        return;
    }
    Vec3 a = mass > 0.0f ? force_ * (1.0f / mass) : Vec3::zero();
    if (useGravity) a.y += kGravity;
    force_ = Vec3::zero();
    velocity = velocity + a * dt;
    transform()->SetPosition(transform()->position() + velocity * dt);
}

}  // namespace gh
