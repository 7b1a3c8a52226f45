#pragma once
// The base of the screen effects that hover over a point of the factory (progress rings, money
// texts). A fresh clone hides itself at creation; a show operation gives it the object to follow,
// and while that object is on screen the effect sits over it: at the main camera's viewport point
// of the object raised by 2.8, scaled to the effects' screen root and shifted by half its size
// (the effects are anchored at the root's centre, and the root covers the screen).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "src/factory/effects/IFollowTransform.h"

class UIEffectBase : public gh::Component, public IFollowTransform {
public:
    static constexpr float kFollowHeight = 2.8f;  // above the followed object's position
    static constexpr float kScreenMargin = 0.2f;  // of the viewport, around the screen

    gh::Ref<gh::Transform> followTransform;

    void SetFollowTransform(gh::Transform* follow) override { followTransform = follow; }

    // Places the effect over its target, shifted by the offset in screen units; nothing without a
    // target, a main camera or the effects' root.
    void UpdatePosition(float offsetX, float offsetY);
    void UpdatePosition(gh::Vec2 offset) { UpdatePosition(offset.x, offset.y); }

    // The anchored position over a viewport point of the target, for a root of size (W, H):
    // (vx * W - 0.5 * W + offsetX, vy * H - 0.5 * H + offsetY).
    static gh::Vec2 ScreenPlacement(gh::Vec2 viewport, gh::Vec2 rootSize, gh::Vec2 offset);

    void Awake() override;

    static void Describe(gh::TypeBuilder<UIEffectBase>& t);

protected:
    // The target lies within the main camera's view widened by kScreenMargin; false without a
    // target.
    bool TargetOnScreen() const;
    // Makes the effect a child of the effects' screen root (not keeping its world position).
    void AttachToUIRoot();
    // Back to the pool: hidden, free for the next request.
    void ReturnToPool();

    gh::Ref<gh::SceneObject> m_gameObject;
    gh::Ref<gh::RectTransform> m_rectTransform;
};
