// Camera projections both ways, rays and ground points, and the main camera look-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/world/World.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CameraTest : public test::EngineFixture {
protected:
    Camera* MakeCamera(const std::string& name, Vec3 pos, Vec3 euler, bool ortho, float sizeOrFov,
                       const std::string& tag = "Untagged") {
        SceneObject* o = SceneObject::Create(name);
        o->tag = tag;
        o->transform()->localPosition = pos;
        o->transform()->SetLocalEulerAngles(euler);
        auto* c = o->AddComponent<Camera>();
        c->orthographic = ortho;
        if (ortho)
            c->orthographicSize = sizeOrFov;
        else
            c->fieldOfView = sizeOrFov;
        return c;
    }
};

// A camera straight above looking down: screen up is world +Z, screen right world +X.
TEST_F(CameraTest, OrthographicTopDownMapsScreenAxesToGroundAxes) {
    WorldState::Of(engine).SetScreenSize(1080, 1920);
    Camera* cam = MakeCamera("Top", {0, 10, 0}, {90, 0, 0}, true, 5.0f);
    const float halfWidth = 5.0f * 1080.0f / 1920.0f;

    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10.0f}, 1e-5f, "centre");
    ExpectNear(cam->WorldToViewportPoint({0, 0, 5}), {0.5f, 1.0f, 10.0f}, 1e-5f, "top edge");
    ExpectNear(cam->WorldToViewportPoint({halfWidth, 0, 0}), {1.0f, 0.5f, 10.0f}, 1e-5f, "right edge");
    ExpectNear(cam->WorldToScreenPoint({-halfWidth, 0, -5}), {0.0f, 0.0f, 10.0f}, 1e-3f, "bottom left");
    // The size of the view does not depend on depth.
    ExpectNear(cam->WorldToViewportPoint({0, 7, 5}), {0.5f, 1.0f, 3.0f}, 1e-5f, "higher point");

    // Rays through any screen point run straight down.
    Ray r = cam->ScreenPointToRay(Vec2{0, 1920});
    ExpectNear(r.direction, {0, -1, 0}, 1e-5f, "ray direction");
    ExpectNear(r.origin, {-halfWidth, 10.0f - cam->nearClipPlane, 5}, 1e-4f, "ray origin on the near plane");
}

TEST_F(CameraTest, PerspectiveKnownValuesAndPointsBehind) {
    WorldState::Of(engine).SetScreenSize(1000, 1000);
    Camera* cam = MakeCamera("Eye", {0, 0, 0}, {0, 0, 0}, false, 90.0f);
    ExpectNear(cam->WorldToViewportPoint({1, 1, 1}), {1, 1, 1}, 1e-5f, "corner at depth 1");
    ExpectNear(cam->WorldToViewportPoint({2, -2, 4}), {0.75f, 0.25f, 4}, 1e-5f, "depth 4");
    // Behind the eye the depth is negative and the projection mirrored.
    Vec3 behind = cam->WorldToViewportPoint({1, 1, -2});
    EXPECT_FLOAT_EQ(behind.z, -2.0f);
    EXPECT_NEAR(behind.x, 0.25f, 1e-5f);
    // A point in the eye's own plane gives finite numbers.
    Vec3 side = cam->WorldToViewportPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(side.x) && std::isfinite(side.y));
}

struct RoundTripCase {
    const char* name;
    Vec3 pos;
    Vec3 euler;
    bool ortho;
    float sizeOrFov;
};

// world → viewport → ray → ground plane gives the world point back, for the game's camera
// set-ups: the live orthographic camera and the tilted perspective world camera.
TEST_F(CameraTest, WorldViewportRayGroundRoundTrips) {
    const RoundTripCase cases[] = {
        {"live orthographic", {145, 185, -200}, {45, 0, 0}, true, 40.0f},
        {"tilted orthographic", {10, 50, -30}, {60, 30, 0}, true, 12.0f},
        {"perspective world camera", {0, 25, 0}, {65, 0, 0}, false, 30.0f},
        {"perspective turned", {-5, 40, 8}, {50, -120, 0}, false, 60.0f},
    };
    const Vec2 viewports[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {0, 1}, {1, 0}, {0.7f, 0.35f}, {0.25f, 0.65f}};
    WorldState::Of(engine).SetScreenSize(1080, 1920);
    for (const RoundTripCase& c : cases) {
        Camera* cam = MakeCamera(c.name, c.pos, c.euler, c.ortho, c.sizeOrFov);
        for (Vec2 vp : viewports) {
            std::string what =
                std::string(c.name) + " at (" + std::to_string(vp.x) + ", " + std::to_string(vp.y) + ")";
            std::optional<Vec3> ground = cam->ViewportToGroundPoint(vp);
            ASSERT_TRUE(ground.has_value()) << what;
            EXPECT_NEAR(ground->y, 0.0f, 1e-3f) << what;
            // Back to the viewport: the same point, in front of the camera.
            Vec3 back = cam->WorldToViewportPoint(*ground);
            EXPECT_NEAR(back.x, vp.x, 1e-4f) << what;
            EXPECT_NEAR(back.y, vp.y, 1e-4f) << what;
            EXPECT_GT(back.z, 0.0f) << what;
            // And the ray through that viewport point meets the ground at the same place.
            Ray ray = cam->ViewportPointToRay(back);
            Plane plane(Vec3::up(), Vec3::zero());
            float enter = 0;
            ASSERT_TRUE(plane.Raycast(ray, enter)) << what;
            ExpectNear(ray.GetPoint(enter), *ground, 0.02f, what);
            // Screen conversions agree with the viewport ones.
            Vec3 screen = cam->WorldToScreenPoint(*ground);
            EXPECT_NEAR(screen.x, vp.x * 1080.0f, 0.2f) << what;
            EXPECT_NEAR(screen.y, vp.y * 1920.0f, 0.2f) << what;
            ExpectNear(cam->ScreenToWorldPoint(screen), *ground, 0.02f, what);
            std::optional<Vec3> viaScreen = cam->ScreenToGroundPoint(screen.xy());
            ASSERT_TRUE(viaScreen.has_value()) << what;
            ExpectNear(*viaScreen, *ground, 0.02f, what);
        }
        Object::Destroy(cam->gameObject());
    }
}

TEST_F(CameraTest, ViewportToWorldAtDepthInvertsWorldToViewport) {
    Camera* persp = MakeCamera("P", {3, 4, 5}, {20, 40, 10}, false, 50.0f);
    Camera* ortho = MakeCamera("O", {3, 4, 5}, {20, 40, 10}, true, 7.0f);
    for (Camera* cam : {persp, ortho}) {
        for (Vec3 vp : {Vec3{0.5f, 0.5f, 10}, Vec3{0, 1, 3}, Vec3{0.9f, 0.1f, 50}, Vec3{0.3f, 0.6f, -1}}) {
            Vec3 w = cam->ViewportToWorldPoint(vp);
            ExpectNear(cam->WorldToViewportPoint(w), vp, 1e-3f, cam->name());
        }
    }
}

TEST_F(CameraTest, GroundPointMissingWhenTheRayDoesNotGoDown) {
    Camera* up = MakeCamera("Up", {0, 10, 0}, {-90, 0, 0}, true, 5.0f);
    EXPECT_FALSE(up->ViewportToGroundPoint({0.5f, 0.5f}).has_value());
    Camera* level = MakeCamera("Level", {0, 10, 0}, {0, 0, 0}, true, 5.0f);
    EXPECT_FALSE(level->ViewportToGroundPoint({0.5f, 0.5f}).has_value());
    // Another ground height.
    Camera* down = MakeCamera("Down", {0, 10, 0}, {90, 0, 0}, true, 5.0f);
    std::optional<Vec3> p = down->ViewportToGroundPoint({0.5f, 0.5f}, 4.0f);
    ASSERT_TRUE(p.has_value());
    ExpectNear(*p, {0, 4, 0}, 1e-4f, "raised ground");
}

TEST_F(CameraTest, MainIsTheActiveEnabledTaggedCameraAndIsFoundAgain) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Untagged", {}, {}, true, 5);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* first = MakeCamera("Main Camera", {}, {}, true, 5, "MainCamera");
    Camera* second = MakeCamera("Other", {}, {}, true, 5, "MainCamera");
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::main(), first);  // cached

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second);  // the cache holds while it stays valid

    Object::Destroy(second->gameObject());
    EXPECT_EQ(Camera::main(), first);

    first->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);
    first->gameObject()->tag = "MainCamera";
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenSizeSetsAspectAndRefusesEmptySizes) {
    Camera* cam = MakeCamera("C", {}, {}, true, 5);
    EXPECT_EQ(cam->pixelWidth(), WorldState::kDefaultScreenWidth);
    WorldState::Of(engine).SetScreenSize(1920, 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    LogCapture log;
    WorldState::Of(engine).SetScreenSize(0, 1080);
    EXPECT_EQ(cam->pixelWidth(), 1920);
    EXPECT_TRUE(log.Contains("refused"));
}

}  // namespace
