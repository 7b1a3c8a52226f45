/*
 * Projects a followed object's world position through the main camera onto a shared UI root, and
 * supplies the steps around that to derived effects. They attach to the root, call UpdatePosition
 * while TargetOnScreen holds, and end in ReturnToPool. Placement needs followTransform to be set
 * and the rect that Awake cached.
 */
#include "src/factory/effects/UIEffectBase.h"

#include "engine/world/Camera.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxCamera.h"
#include "src/framework/OxPool.h"

void UIEffectBase::Awake() {
    m_gameObject = gameObject();
    m_rectTransform = GetComponent<gh::RectTransform>();
    gameObject()->SetActive(false);
}

// The root is centre-anchored, so a viewport of 0.5 must land on zero: viewport (0.5, 0.75) on a
// 1000 by 800 root with no offset gives (0, 200).
gh::Vec2 UIEffectBase::ScreenPlacement(gh::Vec2 viewport, gh::Vec2 rootSize, gh::Vec2 offset) {
    return {viewport.x * rootSize.x - 0.5f * rootSize.x + offset.x,
            viewport.y * rootSize.y - 0.5f * rootSize.y + offset.y};
}

void UIEffectBase::UpdatePosition(float offsetX, float offsetY) {
    gh::Transform* follow = followTransform.Get();
    gh::RectTransform* rect = m_rectTransform.Get();
    EffectsManager* effects = EffectsManager::Instance;
    gh::RectTransform* root = effects ? effects->UIRoot.Get() : nullptr;
    gh::Camera* camera = Oxbow::OxCamera::Instance().MainCamera();
    // With any of these null the effect keeps its last place.
    if (!follow || !rect || !root || !camera) return;

    gh::Vec3 point = follow->position();
    point.y += kFollowHeight;
    const gh::Vec3 viewport = camera->WorldToViewportPoint(point);
    const gh::Rect size = root->rect();
    rect->SetAnchoredPosition(ScreenPlacement(viewport.xy(), {size.width, size.height}, {offsetX, offsetY}));
}

// Tests the object's own position, without the height UpdatePosition adds.
bool UIEffectBase::TargetOnScreen() const {
    gh::Transform* follow = followTransform.Get();
    return follow && Oxbow::OxCamera::Instance().IsInMainCamera(follow->position(), kScreenMargin);
}

void UIEffectBase::AttachToUIRoot() {
    EffectsManager* effects = EffectsManager::Instance;
    gh::RectTransform* root = effects ? effects->UIRoot.Get() : nullptr;
    if (!root) {
        gh::Log::Warning(name() + ": the effects have no screen root; the effect stays where it is");
        return;
    }
    transform()->SetParent(root->transform(), false);
}

void UIEffectBase::ReturnToPool() {
    Oxbow::OxPool::Instance().Destory(gameObject());
}

void UIEffectBase::Describe(gh::TypeBuilder<UIEffectBase>& t) {
    t.Base<gh::Component>().Field("followTransform", &UIEffectBase::followTransform);
}
