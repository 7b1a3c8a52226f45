#pragma once
// Rigidbody: a minimal rigid body. In each fixed step the forces added since the last step and
// gravity change its velocity, and the velocity moves its object (no collisions, no turning).

#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/FixedStep.h"

namespace gh {

class Rigidbody : public FixedUpdateBehaviour {
public:
    static constexpr float kGravity = -9.81f;

    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    Vec3 velocity;

    // A force (newtons) for the next fixed step.
    void AddForce(const Vec3& force) { force_ = force_ + force; }
    void FixedUpdate() override;

    static void Describe(TypeBuilder<Rigidbody>& t) {
        t.Base<FixedUpdateBehaviour>()
            .Field("mass", &Rigidbody::mass)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic);
    }

private:
    Vec3 force_;
};

}  // namespace gh
