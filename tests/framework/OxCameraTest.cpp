// The on-screen test: viewport margins, points behind the camera, the missing camera, and
// the main camera found again after it is destroyed.
#include <gtest/gtest.h>

#include <string>

#include "engine/world/World.h"
#include "src/framework/OxCamera.h"
#include "tests/support/EngineFixture.h"

using namespace gh;
using Oxbow::OxCamera;

namespace {

class OxCameraTest : public test::EngineFixture {
protected:
    void SetUp() override {
        WorldState::Of(engine).SetScreenSize(1000, 1000);
        oxCamera = SceneObject::Create("(singleton) Oxbow.OxCamera")->AddComponent<OxCamera>();
    }
    // At the origin looking along +Z; 10 units across at any depth (orthographic) or at depth 5
    // (perspective, 90 degrees).
    Camera* MakeCamera(bool ortho, const std::string& name = "Main Camera") {
        SceneObject* o = SceneObject::Create(name);
        o->tag = "MainCamera";
        auto* c = o->AddComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 5;
        c->fieldOfView = 90;
        return c;
    }
    OxCamera* oxCamera = nullptr;
};

struct MarginCase {
    float x, y;  // world point at depth 5; viewport = 0.5 + x / 10
    float offset;
    bool expected;
};

TEST_F(OxCameraTest, MarginsWidenTheViewportOnEverySide) {
    const MarginCase cases[] = {
        {-5, 0, 0.0f, true},      // left edge, x = 0
        {5, 0, 0.0f, true},       // right edge, x = 1
        {0, 5, 0.0f, true},       // top edge
        {0, -5, 0.0f, true},      // bottom edge
        {-6, 0, 0.0f, false},     // x = -0.1
        {-6, 0, 0.2f, true},      // inside the widened view
        {6, 6, 0.2f, true},       // x = y = 1.1
        {-7.5f, 0, 0.2f, false},  // x = -0.25
        {0, 7.5f, 0.2f, false},   // y = 1.25
        {0, 0, 0.0f, true},
    };
    for (bool ortho : {true, false}) {
        Camera* cam = MakeCamera(ortho);
        for (const MarginCase& c : cases) {
            EXPECT_EQ(oxCamera->IsInMainCamera({c.x, c.y, 5}, c.offset), c.expected)
                << (ortho ? "orthographic" : "perspective") << " (" << c.x << ", " << c.y << ") margin "
                << c.offset;
        }
        EXPECT_NEAR(oxCamera->viewPos().x, 0.5f, 1e-6f);
        EXPECT_EQ(oxCamera->MainCamera(), cam);
        Object::Destroy(cam->gameObject());
    }
}

TEST_F(OxCameraTest, APointBehindTheCameraIsNeverOnScreen) {
    for (bool ortho : {true, false}) {
        Camera* cam = MakeCamera(ortho);
        // Straight behind: an orthographic projection lands mid-screen, a perspective one
        // mirrored mid-screen too.
        EXPECT_FALSE(oxCamera->IsInMainCamera({0, 0, -5}, 0.0f)) << ortho;
        EXPECT_FALSE(oxCamera->IsInMainCamera({1, -1, -5}, 0.2f)) << ortho;
        EXPECT_NEAR(oxCamera->viewPos().x, ortho ? 0.6f : 0.4f, 1e-5f) << ortho;
        EXPECT_TRUE(oxCamera->IsInMainCamera({1, -1, 5}, 0.0f)) << ortho;
        EXPECT_FALSE(oxCamera->IsInCamera(*cam, {0, 0, -0.5f}, 1.0f)) << ortho;
        Object::Destroy(cam->gameObject());
    }
}

TEST_F(OxCameraTest, WithoutAMainCameraTheTestIsFalseAndLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(oxCamera->MainCamera(), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(oxCamera->IsInMainCamera({0, 0, 5}, 0.2f));
    EXPECT_EQ(log.Count("OxCamera: no main camera"), 1);

    // A camera that is not tagged as the main one does not count.
    SceneObject::Create("WorldCamera")->AddComponent<Camera>();
    EXPECT_FALSE(oxCamera->IsInMainCamera({0, 0, 5}, 0.2f));
    EXPECT_EQ(log.Count("OxCamera: no main camera"), 1);

    // Found, then lost again: logged once more.
    Camera* cam = MakeCamera(true);
    EXPECT_TRUE(oxCamera->IsInMainCamera({0, 0, 5}, 0.0f));
    Object::Destroy(cam->gameObject());
    EXPECT_FALSE(oxCamera->IsInMainCamera({0, 0, 5}, 0.0f));
    EXPECT_FALSE(oxCamera->IsInMainCamera({0, 0, 5}, 0.0f));
    EXPECT_EQ(log.Count("OxCamera: no main camera"), 2);
}

TEST_F(OxCameraTest, MainCameraIsCachedAndFoundAgainAfterItsObjectIsDestroyed) {
    Camera* first = MakeCamera(true, "Main Camera");
    EXPECT_EQ(oxCamera->MainCamera(), first);
    EXPECT_EQ(oxCamera->mainCamera.Get(), first);

    // While the cached camera lives it is kept, even once another camera is tagged too.
    Camera* second = MakeCamera(false, "WorldCamera");
    EXPECT_EQ(oxCamera->MainCamera(), first);

    Object::Destroy(first->gameObject());
    EXPECT_EQ(oxCamera->MainCamera(), second);
    // The new camera's projection is the one used.
    EXPECT_TRUE(oxCamera->IsInMainCamera({4, 0, 5}, 0.0f));
    EXPECT_FALSE(oxCamera->IsInMainCamera({4, 0, 2}, 0.0f));  // outside a 90-degree view
}

TEST_F(OxCameraTest, DescribedForScenes) {
    registry.Register<OxCamera>("OxCamera");
    const TypeInfo* t = registry.Find("OxCamera");
    ASSERT_TRUE(t);
    EXPECT_TRUE(registry.FindField(*t, "mainCamera"));
}

}  // namespace
