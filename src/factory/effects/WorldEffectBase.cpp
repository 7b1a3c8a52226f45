/*
 * Shows a pooled scene effect in a shifted and scaled pose for a limited time, then undoes that
 * pose. StartEffect saves the pose that Restore later writes back, and isShowing marks that a
 * saved pose is still owed. StartTween builds on the current scale, so it belongs after
 * StartEffect.
 */
#include "src/factory/effects/WorldEffectBase.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "src/framework/OxPool.h"

void WorldEffectBase::Awake() {
    m_gameObject = gameObject();
    m_transform = transform();
}

void WorldEffectBase::StartEffect(float offsetX, float offsetY, float offsetZ, float scale) {
    gh::Transform* t = transform();
    posOrigin = t->position();
    scaleOrigin = t->localScale;
    t->SetPosition(posOrigin + gh::Vec3(offsetX, offsetY, offsetZ));
    t->localScale = scaleOrigin * scale;
    addTime = 0.0f;
    isShowing = true;
    gameObject()->SetActive(true);
}

void WorldEffectBase::Update() {
    if (!isShowing) return;
    addTime += gh::Time::deltaTime();
    if (addTime > LiveTime) {
        // Restoring first clears isShowing, so the OnDisable that hiding may trigger does not
        // restore a second time.
        Restore();
        Oxbow::OxPool::Instance().Destory(gameObject());
    }
}

void WorldEffectBase::OnDisable() {
    if (isShowing) Restore();
}

void WorldEffectBase::Restore() {
    addTime = 0.0f;
    isShowing = false;
    gh::Transform* t = transform();
    // A tween left running would go on changing the scale after it is put back.
    gh::Tween::KillTweensOf(t);
    t->SetPosition(posOrigin);
    t->localScale = scaleOrigin;
}

void WorldEffectBase::Describe(gh::TypeBuilder<WorldEffectBase>& t) {
    t.Base<gh::Component>()
        .Field("LiveTime", &WorldEffectBase::LiveTime)
        .Field("addTime", &WorldEffectBase::addTime)
        .Field("isShowing", &WorldEffectBase::isShowing);
}

void WorldEffectInstanceProgress::StartTween() {
    // The growth is added, not multiplied: a scale of 2 ends at 2.5.
    gh::Transform* t = transform();
    gh::Tween::Scale(*t, t->localScale + gh::Vec3(kGrow, kGrow, kGrow), kGrowSeconds)
        .SetEase(gh::Ease::OutBack);
}

void WorldEffectInstanceProgress::Describe(gh::TypeBuilder<WorldEffectInstanceProgress>& t) {
    t.Base<WorldEffectBase>();
}
