// The live camera as a scene file sets it up: the main camera with its zoom and drag, and the
// bounds object with its collider and CameraCtrlt, every field written in data.

#include <nlohmann/json.hpp>

#include "engine/data/ObjectLoader.h"
#include "tests/camera/CameraFixture.h"

namespace camtest {
namespace {

class CameraSceneData : public CameraFixture {};

constexpr const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "transform": { "rot": [90, 0, 0] }, "components": [
      { "type": "Camera", "fields": { "orthographic": true, "orthographicSize": 30, "farClipPlane": 1000 } },
      { "type": "PinchZoom", "fields": { "zoom": 30, "minZoom": 15, "maxZoom": 45, "wheelStep": 0.2 } },
      { "type": "DragPan", "fields": { "dragThreshold": 12 } } ] },
  { "id": "ear", "name": "Listener" },
  { "name": "CameraCtrl", "transform": { "scale": [1, 1, 1000] }, "components": [
      { "type": "BoxCollider" },
      { "type": "CameraCtrlt", "fields": {
          "sizeList": [ { "center": 0, "size": 200 }, { "center": 5, "size": 250 }, { "center": 10, "size": 300 },
                        { "center": 15, "size": 350 }, { "center": 20, "size": 400 } ],
          "StartPos": [0, 100, -50], "MaxExtand": -30, "AudioListener": { "ref": "@ear" },
          "maxZoomSize": 40, "jumpSpeed": 0.8, "testRayX": 0.7, "testRayY": 0.35, "heliOffset": [0.7, 0.5],
          "canTestBounds": false } } ] }
] })";

TEST_F(CameraSceneData, SceneSetsEveryPart) {
    std::string error;
    engine.sceneManager().AddScene("CameraScene", [&](gh::Scene&) {
        gh::LoadResult r = gh::ObjectLoader::Load(engine, nlohmann::json::parse(kScene), "camera.json");
        if (!r.errors.empty()) error = r.errors.front();
        return r.ok();
    });
    ASSERT_TRUE(engine.sceneManager().LoadScene("CameraScene")) << error;
    Step();
    CameraCtrlt* live = CameraCtrlt::Instance;
    ASSERT_NE(live, nullptr);
    ASSERT_NE(live->mainCamera(), nullptr);
    EXPECT_EQ(live->mainCamera()->transform()->position(), Vec3(0.0f, 100.0f, -50.0f));
    EXPECT_EQ(live->sizeList.size(), 5u);
    EXPECT_EQ(live->MaxExtand, -30.0f);
    EXPECT_EQ(live->jumpSpeed, 0.8f);
    // Zoomed half way, the bounds are 15 longer on every side than at the lower limit.
    EXPECT_NEAR(live->curBounds().size().x, 200.0f + 15.0f, 0.01f);
    // The listener sits on the ground under the view's centre.
    auto* ear = gh::SceneObject::Find("Listener");
    ASSERT_NE(ear, nullptr);
    ExpectNear(ear->transform()->position(), {0.0f, 0.0f, -50.0f});
    auto* zoom = live->mainCamera()->gameObject()->GetComponent<gh::PinchZoom>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->maxZoom, 45.0f);

    gh::Object::Destroy(live->gameObject());
    Step();
    EXPECT_EQ(CameraCtrlt::Instance, nullptr);
}

}  // namespace
}  // namespace camtest
