#pragma once
// A small factory view for the camera tests: a main camera looking straight down (screen up is
// +z, screen right +x) with its PinchZoom and DragPan, the live camera CameraCtrlt on a bounds
// object with its collider, a game-state hub whose build list says how many stations are built,
// and the bridge that hands presses off the UI to the world. The screen is 1080 x 1920.

#include <memory>
#include <optional>

#include "app/AppModules.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"
#include "src/camera/CameraCtrlt.h"
#include "src/camera/CameraTypes.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"
#include "tests/support/EngineFixture.h"

namespace camtest {

using gh::Vec2;
using gh::Vec3;

inline constexpr float kEps = 1.0e-3f;

class CameraFixture : public gh::test::EngineFixture {
protected:
    gh::InputSystem& input = gh::InputSystem::Of(engine);

    gh::SceneObject* camObj = nullptr;
    gh::Camera* cam = nullptr;
    gh::PinchZoom* pinch = nullptr;
    gh::DragPan* drag = nullptr;
    gh::SceneObject* boundsObj = nullptr;
    gh::BoxCollider* col = nullptr;
    CameraCtrlt* ctrl = nullptr;
    GlobalData* hub = nullptr;
    std::shared_ptr<SaveSceneDomain> scenes = std::make_shared<SaveSceneDomain>();

    CameraFixture() {
        gearhaven::RegisterAllModules(engine);
        RegisterCameraTypes(registry);
    }

    // Builds the scene: `built` stations built; the controller's first frame has not run yet.
    void MakeScene(int built = 0, float zoom = 20.0f, float minZoom = 10.0f, float maxZoom = 40.0f) {
        scenes->sceneDomainDict.emplace(1, GameDataDomain{});
        auto record = std::shared_ptr<GameDataDomain>(scenes, &scenes->sceneDomainDict.at(1));
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetDomainData(scenes, record);
        hub->SetEnabled(false);  // only its build list is read here
        SetBuilt(built);

        camObj = gh::SceneObject::Create("Main Camera");
        camObj->tag = gh::Camera::kMainCameraTag;
        camObj->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        cam = camObj->AddComponent<gh::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = zoom;
        cam->farClipPlane = 1000.0f;
        pinch = camObj->AddComponent<gh::PinchZoom>();
        pinch->minZoom = minZoom;
        pinch->maxZoom = maxZoom;
        pinch->SetZoom(zoom);
        drag = camObj->AddComponent<gh::DragPan>();

        boundsObj = gh::SceneObject::Create("CameraBounds");
        boundsObj->transform()->localScale = {1.0f, 1.0f, 1000.0f};
        col = boundsObj->AddComponent<gh::BoxCollider>();
        ctrl = boundsObj->AddComponent<CameraCtrlt>();
        ctrl->StartPos = {0.0f, 100.0f, 0.0f};
        ctrl->sizeList = {{0.0f, 200.0f}, {10.0f, 300.0f}, {20.0f, 400.0f}, {30.0f, 500.0f}, {40.0f, 600.0f}};
        ctrl->MaxExtand = 20.0f;
        ctrl->jumpSpeed = 1.0f;
    }

    void SetBuilt(int n) {
        auto& dict = scenes->sceneDomainDict.at(1).buildDict;
        dict.clear();
        for (int i = 1; i <= n; ++i) {
            dict[i].idK = i;
            dict[i].isBuildDone = true;
        }
        dict[n + 1].idK = n + 1;  // a slot not yet built never counts
    }

    // The world box a bounds step gives with the fixture's bounds object.
    gh::Bounds StepBox(int step) const {
        const CamSize& s = ctrl->sizeList.at(static_cast<std::size_t>(step));
        const Vec3 scale = boundsObj->transform()->localScale;
        return gh::Bounds({s.center * scale.x, 0.0f, CameraCtrlt::kColliderCenterZ * scale.z},
                          {s.size * scale.x, scale.y, CameraCtrlt::kColliderSizeZ * scale.z});
    }

    Vec3 CamPos() const { return camObj->transform()->position(); }
    Vec3 Ground(Vec2 screen) const { return cam->ScreenToGroundPoint(screen).value_or(Vec3(NAN, NAN, NAN)); }
    Vec3 GroundVp(Vec2 vp) const { return cam->ViewportToGroundPoint(vp).value_or(Vec3(NAN, NAN, NAN)); }

    // A target that follows nothing but its place.
    gh::Transform* MakeTarget(Vec3 at) {
        auto* o = gh::SceneObject::Create("Target");
        o->transform()->SetPosition(at);
        return o->transform();
    }
};

inline void ExpectNear(const Vec3& a, const Vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace camtest
