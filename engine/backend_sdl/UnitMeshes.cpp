#include "engine/backend_sdl/UnitMeshes.h"

#include <cmath>
#include <numbers>

namespace gh {

namespace {

constexpr int kRoundSegments = 20;  // around a cylinder or a sphere
constexpr int kSphereStacks = 10;   // pole to pole

// A face of a mesh centred on the origin: turned to face outwards, its normal filled in.
MeshFace OutwardFace(std::vector<Vec3> points) {
    Vec3 centre;
    for (const Vec3& p : points) centre = centre + p;
    centre = centre / static_cast<float>(points.size());
    Vec3 n = Vec3::Cross(points[1] - points[0], points[2] - points[0]);
    if (Vec3::Dot(n, centre) < 0.0f) {
        std::vector<Vec3> reversed(points.rbegin(), points.rend());
        points = std::move(reversed);
        n = -n;
    }
    return {std::move(points), n.normalized()};
}

UnitMesh MakeBox() {
    UnitMesh m;
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int a = 0; a < 3; ++a) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n = axes[a] * sign;
            Vec3 u = axes[(a + 1) % 3];
            Vec3 v = axes[(a + 2) % 3];
            Vec3 c = n * 0.5f;
            m.faces.push_back(OutwardFace({c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f,
                                           c + u * 0.5f + v * 0.5f, c - u * 0.5f + v * 0.5f}));
        }
    }
    return m;
}

UnitMesh MakeQuad() {
    UnitMesh m;
    m.doubleSided = true;
    // Seen from -Z: (p1 - p0) x (p2 - p0) points along -Z.
    m.faces.push_back(
        {{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, Vec3::back()});
    return m;
}

Vec3 Round(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

UnitMesh MakeCylinder() {
    UnitMesh m;
    const float step = 2.0f * std::numbers::pi_v<float> / kRoundSegments;
    std::vector<Vec3> top, bottom;
    for (int i = 0; i < kRoundSegments; ++i) {
        float a0 = step * static_cast<float>(i);
        float a1 = step * static_cast<float>(i + 1);
        m.faces.push_back(OutwardFace(
            {Round(a0, 0.5f, -1.0f), Round(a1, 0.5f, -1.0f), Round(a1, 0.5f, 1.0f), Round(a0, 0.5f, 1.0f)}));
        top.push_back(Round(a0, 0.5f, 1.0f));
        bottom.push_back(Round(a0, 0.5f, -1.0f));
    }
    m.faces.push_back(OutwardFace(std::move(top)));
    m.faces.push_back(OutwardFace(std::move(bottom)));
    return m;
}

UnitMesh MakeSphere() {
    UnitMesh m;
    const float pi = std::numbers::pi_v<float>;
    const float around = 2.0f * pi / kRoundSegments;
    const float down = pi / kSphereStacks;
    auto at = [&](int stack, int slice) {
        float polar = down * static_cast<float>(stack);
        return Round(around * static_cast<float>(slice), 0.5f * std::sin(polar), 0.5f * std::cos(polar));
    };
    for (int s = 0; s < kSphereStacks; ++s) {
        for (int i = 0; i < kRoundSegments; ++i) {
            std::vector<Vec3> pts;
            if (s == 0) {
                pts = {at(0, 0), at(1, i), at(1, i + 1)};
            } else if (s == kSphereStacks - 1) {
                pts = {at(s, i), at(s, i + 1), at(s + 1, 0)};
            } else {
                pts = {at(s, i), at(s, i + 1), at(s + 1, i + 1), at(s + 1, i)};
            }
            m.faces.push_back(OutwardFace(std::move(pts)));
        }
    }
    return m;
}

}  // namespace

const UnitMesh& UnitMeshOf(PrimitiveType type) {
    static const UnitMesh box = MakeBox();
    static const UnitMesh quad = MakeQuad();
    static const UnitMesh cylinder = MakeCylinder();
    static const UnitMesh sphere = MakeSphere();
    switch (type) {
        case PrimitiveType::Quad:
            return quad;
        case PrimitiveType::Cylinder:
            return cylinder;
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::Box:
            break;
    }
    return box;
}

}  // namespace gh
