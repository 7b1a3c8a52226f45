#pragma once
// Rotation quaternion with Euler-angle helpers. Euler angles are degrees, applied Z, then X,
// then Y (roll, pitch, yaw), and read back in [0, 360).

#include "engine/core/Vec.h"

namespace gh {

struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(const Vec3& deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat AngleAxis(float angleDeg, const Vec3& axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
    static Quat FromToRotation(const Vec3& from, const Vec3& to);
    static Quat Inverse(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(const Quat& a, const Quat& b);
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat Lerp(const Quat& a, const Quat& b, float t);
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

    Vec3 eulerAngles() const;
    Quat normalized() const;

    friend Quat operator*(const Quat& a, const Quat& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates a vector.
    friend Vec3 operator*(const Quat& q, const Vec3& v) {
        Vec3 u{q.x, q.y, q.z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vec3::Cross(u, t);
    }
    friend constexpr bool operator==(const Quat& a, const Quat& b) = default;
};

}  // namespace gh
