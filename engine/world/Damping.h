#pragma once
// Critically damped smoothing towards a moving target (a spring that never overshoots): the
// value reaches the target in about `smoothTime` seconds. `velocity` is the caller's state,
// kept between calls. A non-positive time step leaves the value where it is.

#include <limits>

#include "engine/core/Vec.h"

namespace gh {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace gh
