#include <gtest/gtest.h>

#include "engine/backend_sdl/UnitMeshes.h"

namespace gh::test {
namespace {

TEST(UnitMeshesTest, FacesAreFlatOutwardAndFillTheirSize) {
    struct Case {
        PrimitiveType type;
        std::size_t minFaces;
        Vec3 extent;  // half size
    };
    const Case cases[] = {
        {PrimitiveType::Box, 6, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Cylinder, 12, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Sphere, 40, {0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        const UnitMesh& mesh = UnitMeshOf(c.type);
        EXPECT_GE(mesh.faces.size(), c.minFaces);
        EXPECT_FALSE(mesh.doubleSided);
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshFace& f : mesh.faces) {
            ASSERT_GE(f.points.size(), 3u);
            Vec3 centre;
            for (const Vec3& p : f.points) {
                centre = centre + p;
                lo = Vec3::Min(lo, p);
                hi = Vec3::Max(hi, p);
            }
            centre = centre / static_cast<float>(f.points.size());
            Vec3 winding = Vec3::Cross(f.points[1] - f.points[0], f.points[2] - f.points[0]).normalized();
            EXPECT_GT(Vec3::Dot(winding, f.normal), 0.999f) << "the winding agrees with the normal";
            EXPECT_GT(Vec3::Dot(f.normal, centre), 0.0f) << "outward";
            for (const Vec3& p : f.points)
                EXPECT_NEAR(Vec3::Dot(p - f.points[0], f.normal), 0.0f, 1e-4f) << "flat";
        }
        EXPECT_NEAR(hi.x, c.extent.x, 1e-4f);
        EXPECT_NEAR(hi.y, c.extent.y, 1e-4f);
        EXPECT_NEAR(lo.y, -c.extent.y, 1e-4f);
    }
}

TEST(UnitMeshesTest, QuadFacesMinusZFromBothSides) {
    const UnitMesh& quad = UnitMeshOf(PrimitiveType::Quad);
    ASSERT_EQ(quad.faces.size(), 1u);
    EXPECT_TRUE(quad.doubleSided);
    EXPECT_EQ(quad.faces[0].normal, Vec3::back());
    const auto& p = quad.faces[0].points;
    Vec3 winding = Vec3::Cross(p[1] - p[0], p[2] - p[0]);
    EXPECT_LT(winding.z, 0.0f);
}

}  // namespace
}  // namespace gh::test
