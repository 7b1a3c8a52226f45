#include "engine/world/Damping.h"

#include <algorithm>
#include <cmath>

namespace gh {
namespace {

constexpr float kMinSmoothTime = 1.0e-4f;

float Decay(float omegaDt) {
    return 1.0f / (1.0f + omegaDt + 0.48f * omegaDt * omegaDt + 0.235f * omegaDt * omegaDt * omegaDt);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float e = Decay(omega * deltaTime);
    float change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = goal + (change + temp) * e;
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / deltaTime;
    }
    return out;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float e = Decay(omega * deltaTime);
    Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float len = change.magnitude();
    if (len > maxChange && len > 0.0f) change = change * (maxChange / len);
    const Vec3 goal = current - change;
    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vec3 out = goal + (change + temp) * e;
    if (Vec3::Dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = Vec3::zero();
    }
    return out;
}

}  // namespace gh
