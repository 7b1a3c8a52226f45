#include "engine/backend_sdl/FillShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gh {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Where the ray from the centre at `angle` leaves the unit square.
Vec2 EdgePoint(float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

float OriginAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return -0.5f * kPi;
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return 0.5f * kPi;
        case FillOrigin::Left:
            break;
    }
    return kPi;
}

std::vector<Vec2> Radial(FillOrigin origin, float amount, bool clockwise) {
    const float start = OriginAngle(origin);
    const float sweep = amount * 2.0f * kPi;
    const float dir = clockwise ? -1.0f : 1.0f;
    std::vector<Vec2> fan{{0.5f, 0.5f}, EdgePoint(start)};
    // Corners lie at 45 degrees plus quarter turns; add every one the sweep passes.
    const float quarter = 0.5f * kPi;
    float offset = std::fmod(start - 0.25f * kPi, quarter);  // start measured from a corner
    if (offset < 0.0f) offset += quarter;
    float firstCorner = clockwise ? offset : quarter - offset;  // sweep to the next corner
    if (firstCorner <= 1e-6f) firstCorner += quarter;
    for (float along = firstCorner; along < sweep - 1e-6f; along += quarter)
        fan.push_back(EdgePoint(start + dir * along));
    fan.push_back(EdgePoint(start + dir * sweep));
    return fan;
}

}  // namespace

std::vector<Vec2> FillFan(FillMethod method, FillOrigin origin, float amount, bool clockwise) {
    if (!(amount > 0.0f)) return {};
    amount = std::min(amount, 1.0f);
    switch (method) {
        case FillMethod::Horizontal: {
            float x0 = origin == FillOrigin::Right ? 1.0f - amount : 0.0f;
            float x1 = x0 + amount;
            return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
        }
        case FillMethod::Vertical: {
            float y0 = origin == FillOrigin::Top ? 1.0f - amount : 0.0f;
            float y1 = y0 + amount;
            return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
        }
        case FillMethod::Radial360:
            break;
    }
    if (amount >= 1.0f) return {{0.5f, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    return Radial(origin, amount, clockwise);
}

bool FanContains(const std::vector<Vec2>& fan, Vec2 p) {
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        float d1 = cross(fan[0], fan[i], p);
        float d2 = cross(fan[i], fan[i + 1], p);
        float d3 = cross(fan[i + 1], fan[0], p);
        bool hasNeg = d1 < -1e-6f || d2 < -1e-6f || d3 < -1e-6f;
        bool hasPos = d1 > 1e-6f || d2 > 1e-6f || d3 > 1e-6f;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

}  // namespace gh
