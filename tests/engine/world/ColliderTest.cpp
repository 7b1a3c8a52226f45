// Ray tests against box and sphere colliders, and collider world bounds.
#include <gtest/gtest.h>

#include <string>

#include "engine/world/World.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

class ColliderTest : public test::EngineFixture {
protected:
    template <class C>
    C* Make(const std::string& name, Vec3 pos, Vec3 scale = Vec3::one(), Vec3 euler = {}) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->localPosition = pos;
        o->transform()->localScale = scale;
        o->transform()->SetLocalEulerAngles(euler);
        return o->AddComponent<C>();
    }
    // A ray straight down from high above (x, z).
    static Ray Down(float x, float z) { return Ray({x, 100, z}, {0, -1, 0}); }
    static std::string HitName(const Ray& ray, float maxDistance = Physics::kInfinity) {
        RaycastHit hit;
        return Physics::Raycast(ray, hit, maxDistance) ? hit.gameObject()->name : "";
    }
};

TEST_F(ColliderTest, ClosestHitWinsAndInactiveOrDisabledCollidersAreSkipped) {
    // Stacked along the ray, created farthest first so scene order does not decide.
    auto* low = Make<BoxCollider>("Low", {0, 0, 0});
    auto* mid = Make<SphereCollider>("Mid", {0, 5, 0});
    auto* top = Make<BoxCollider>("Top", {0, 10, 0});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(0, 0), hit));
    EXPECT_EQ(hit.collider, top);
    EXPECT_FLOAT_EQ(hit.distance, 89.5f);
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);

    top->gameObject()->SetActive(false);
    EXPECT_EQ(HitName(Down(0, 0)), "Mid");
    mid->SetEnabled(false);
    EXPECT_EQ(HitName(Down(0, 0)), "Low");
    Object::Destroy(low->gameObject());
    EXPECT_EQ(HitName(Down(0, 0)), "");
    mid->SetEnabled(true);
    EXPECT_EQ(HitName(Down(0, 0)), "Mid");
    EXPECT_EQ(HitName(Down(0, 0), 94.0f), "");  // beyond reach
}

TEST_F(ColliderTest, BoxFollowsTheObjectsRotationAndScale) {
    // A 4 x 1 x 1 box turned a quarter about Y lies along Z.
    Make<BoxCollider>("Bar", {0, 0, 0}, {4, 1, 1}, {0, 90, 0});
    EXPECT_EQ(HitName(Down(0, 1.8f)), "Bar");
    EXPECT_EQ(HitName(Down(1.8f, 0)), "");
    // A box with an off-centre local centre, scaled.
    auto* box = Make<BoxCollider>("Offset", {10, 0, 0}, {2, 2, 2});
    box->center = {1, 0, 0};
    box->size = {1, 1, 1};
    EXPECT_EQ(HitName(Down(12.9f, 0)), "Offset");
    EXPECT_EQ(HitName(Down(10.9f, 0)), "");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({20, 0, 0}, {-1, 0, 0}), hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-5f);
}

TEST_F(ColliderTest, SphereRadiusScalesWithTheLargestAxis) {
    Make<SphereCollider>("Ball", {0, 0, 0}, {2, 3, 1});  // radius 0.5 x 3
    EXPECT_EQ(HitName(Down(1.4f, 0)), "Ball");
    EXPECT_EQ(HitName(Down(1.6f, 0)), "");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(0, 0), hit));
    EXPECT_NEAR(hit.distance, 98.5f, 1e-4f);
}

TEST_F(ColliderTest, RaysFromInsideOrPointingAwayDoNotHit) {
    Make<BoxCollider>("Room", {0, 0, 0}, {50, 50, 50});
    Make<SphereCollider>("Ball", {0, 0, 0}, {40, 40, 40});
    Make<BoxCollider>("Prop", {0, -10, 0});
    // From inside both enclosing shapes the ray reaches the prop.
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, -1, 0})), "Prop");
    EXPECT_EQ(HitName(Ray({0, -30, 0}, {0, -1, 0})), "");
    // A flattened box is never hit.
    Make<BoxCollider>("Flat", {100, 0, 0}, {1, 0, 1});
    EXPECT_EQ(HitName(Down(100, 0)), "");
}

TEST_F(ColliderTest, WorldBoundsOfATurnedScaledBox) {
    auto* box = Make<BoxCollider>("Bounds", {100, 0, 50}, {2, 1, 1}, {0, 90, 0});
    box->center = {3, 0, -0.5f};
    box->size = {10, 1, 0.5f};
    Bounds b = box->bounds();
    // Local x (scaled by 2) turns into world -z; local z turns into world x.
    EXPECT_NEAR(b.center.x, 100.0f - 0.5f, 1e-4f);
    EXPECT_NEAR(b.center.z, 50.0f - 6.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 20.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-4f);
    // Bounds are there for a disabled collider too.
    box->SetEnabled(false);
    EXPECT_NEAR(box->bounds().size().z, 20.0f, 1e-4f);

    auto* ball = Make<SphereCollider>("Ball", {1, 2, 3}, {1, 4, 2});
    EXPECT_NEAR(ball->bounds().size().x, 4.0f, 1e-5f);
}

}  // namespace
