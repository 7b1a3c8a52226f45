#include "engine/core/Quat.h"

#include <cmath>

namespace gh {
namespace {

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// AngleAxis about a unit axis (the axis is its own normalisation). sin(±0) is ±0 and cos(±0)
// is 1, so an angle of zero, the common case of an Euler rotation, needs no call at all.
Quat AboutUnitAxis(float angleDeg, float ax, float ay, float az) {
    float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    if (half == 0.0f) return {ax * half, ay * half, az * half, 1.0f};
    float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // The same as AngleAxis about right, up and forward.
    Quat qx = AboutUnitAxis(xDeg, 1.0f, 0.0f, 0.0f);
    Quat qy = AboutUnitAxis(yDeg, 0.0f, 1.0f, 0.0f);
    Quat qz = AboutUnitAxis(zDeg, 0.0f, 0.0f, 1.0f);
    return qy * qx * qz;
}

Quat Quat::AngleAxis(float angleDeg, const Vec3& axis) {
    Vec3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vec3 r = Vec3::Cross(up, f);
    if (r.sqrMagnitude() < 1.0e-10f) {
        // Up is parallel to forward: any perpendicular right will do.
        r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3::up() : Vec3::forward(), f);
    }
    r = r.normalized();
    Vec3 u = Vec3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vec3::Dot(a, b);
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1.0e-6f) axis = Vec3::Cross(Vec3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
    float d = std::fabs(Dot(a, b));
    if (d > 1.0f) d = 1.0f;
    return d > 0.9999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quat Quat::Slerp(const Quat& a, const Quat& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quat b = bIn;
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quat Quat::Lerp(const Quat& a, const Quat& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quat b = Dot(a, bIn) < 0.0f ? Quat{-bIn.x, -bIn.y, -bIn.z, -bIn.w} : bIn;
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quat Quat::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1.0e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vec3 Quat::eulerAngles() const {
    // Entries of the rotation matrix R = Ry * Rx * Rz, in double for accuracy near the poles.
    double qx = x, qy = y, qz = z, qw = w;
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double cx = std::sqrt(m02 * m02 + m22 * m22);
    double ex = std::atan2(-m12, cx);
    double ey, ez;
    if (cx > 1.0e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: fold roll into yaw.
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double m20 = 2.0 * (qx * qz - qw * qy);
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    constexpr double kDeg = 180.0 / 3.14159265358979323846;
    return {Wrap360(static_cast<float>(ex * kDeg)), Wrap360(static_cast<float>(ey * kDeg)),
            Wrap360(static_cast<float>(ez * kDeg))};
}

}  // namespace gh
