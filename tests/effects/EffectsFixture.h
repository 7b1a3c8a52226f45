#pragma once
// An engine with the world, UI, clips, tweens and the factory's types, the real effect templates
// from content/, a main camera looking along +Z and a screen canvas whose "UIRoot" covers the
// 1080 x 1920 screen. `Over(vx, vy)` is a world point whose followed point (raised by 2.8) sits at
// that viewport point.

#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"
#include "src/factory/FactoryTypes.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxPool.h"
#include "tests/framework/FrameworkFixture.h"

namespace effects_test {

class EffectsFixture : public gh::test::FrameworkFixture {
protected:
    static constexpr float kHalfHeight = 10.0f;  // the camera's orthographic size
    static constexpr float kScreenW = 1080.0f;
    static constexpr float kScreenH = 1920.0f;

    EffectsFixture() {
        gh::RegisterWorldTypes(registry);
        gh::RegisterUiTypes(registry);
        gh::RegisterAnimTypes(registry);
        gh::RegisterTweenTypes(registry);
        RegisterFactoryTypes(registry);
        gh::RegisterWorldAssetKinds(resources);
        gh::RegisterUiAssetKinds(resources);
        gh::RegisterAnimAssetKinds(resources);
        gh::RegisterTweenAssetKinds(resources);
        gh::TweenManager::Of(engine);
        gh::AnimSystem::Of(engine);
        gh::UiSystem::Of(engine);
        Oxbow::OxPool::Instance().DestroyAllPools();
        EffectsManager::Instance = nullptr;
    }

    // Camera at z = -10 looking along +Z, orthographic: the viewport is linear in x and y.
    gh::Camera* MakeCamera() {
        auto* o = gh::SceneObject::Create("Main Camera");
        o->tag = gh::Camera::kMainCameraTag;
        o->transform()->localPosition = {0, 0, -10};
        auto* cam = o->AddComponent<gh::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = kHalfHeight;
        return cam;
    }
    // The world point whose raised follow point is at viewport (vx, vy).
    static gh::Vec3 Over(float vx, float vy) {
        const float halfWidth = kHalfHeight * kScreenW / kScreenH;
        return {(vx - 0.5f) * 2.0f * halfWidth, (vy - 0.5f) * 2.0f * kHalfHeight - 2.8f, 0.0f};
    }
    // A screen canvas with a full-screen child "UIRoot".
    gh::RectTransform* MakeUIRoot() {
        auto* canvas = gh::SceneObject::Create("GUI");
        canvas->AddComponent<gh::RectTransform>();
        canvas->AddComponent<gh::Canvas>();
        auto* root = gh::SceneObject::Create("UIRoot", canvas->transform());
        auto* rect = root->AddComponent<gh::RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        return rect;
    }
    // Camera, screen root and the effects manager with its pools.
    EffectsManager* MakeEffects() {
        camera = MakeCamera();
        uiRoot = MakeUIRoot();
        auto* o = gh::SceneObject::Create("EffectsManager");
        EffectsManager* effects = o->AddComponent<EffectsManager>();
        effects->UIRoot = uiRoot;
        return effects;
    }
    gh::SceneObject* Target(const std::string& name, gh::Vec3 at) {
        auto* o = gh::SceneObject::Create(name);
        o->transform()->SetPosition(at);
        return o;
    }
    std::size_t PoolSize(const std::string& pool) {
        return Oxbow::OxPool::Instance().PooledObjects[pool].size();
    }

    gh::Camera* camera = nullptr;
    gh::RectTransform* uiRoot = nullptr;
};

}  // namespace effects_test
