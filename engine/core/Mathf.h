#pragma once
// Scalar helpers used by the maths types and by game code (clamp, lerp, angles).

#include <algorithm>
#include <cmath>

namespace gh {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.0e-6f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // v wrapped into [0, length).
    static float Repeat(float v, float length) {
        if (length <= 0.0f) return 0.0f;
        return Clamp(v - std::floor(v / length) * length, 0.0f, length);
    }
    static float PingPong(float v, float length) {
        v = Repeat(v, length * 2.0f);
        return length - std::fabs(v - length);
    }
    // Shortest signed difference between two angles in degrees.
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1.0e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
};

}  // namespace gh
