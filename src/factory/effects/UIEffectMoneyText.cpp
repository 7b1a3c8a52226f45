/*
 * Drives a pooled text that drifts by easing an offset and fades by easing its label's colour.
 * LateUpdate animates only while the target is on screen, but its removal timer counts every
 * animating frame. OnComplete puts back the state that the next StartMoneyText relies on, since
 * starting resets neither offset nor colour.
 */
#include "src/factory/effects/UIEffectMoneyText.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace {

gh::Vec2 Blend(gh::Vec2 a, gh::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

gh::Color Blend(const gh::Color& a, const gh::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void UIEffectMoneyText::Awake() {
    UIEffectBase::Awake();
    // A label already assigned wins over one found on this object. Its colour is saved here,
    // before a fade can change it.
    if (!moneyText) moneyText = GetComponent<gh::Text>();
    if (gh::Text* label = moneyText.Get()) colorOrigin = label->color;
    fadeOutColor = colorOrigin;
    fadeOutColor.a = 0.0f;
}

void UIEffectMoneyText::StartMoneyText(const std::string& money) {
    if (gh::Text* label = moneyText.Get()) label->SetText(money);
    isAnimating = true;
    AttachToUIRoot();
    UpdatePosition(offSet);
    gameObject()->SetActive(true);
}

void UIEffectMoneyText::LateUpdate() {
    if (!isAnimating) return;
    if (TargetOnScreen()) {
        AnimateMoneyText();
        // The animation may have completed the text and returned it to the pool.
        if (!isAnimating) return;
        UpdatePosition(offSet);
    }
    addForceRemoveTime += gh::Time::deltaTime();
    if (addForceRemoveTime >= forceRemoveTime) {
        addForceRemoveTime = 0.0f;
        OnComplete();
    }
}

void UIEffectMoneyText::AnimateMoneyText() {
    const float dt = gh::Time::deltaTime();
    // Each frame covers a share dt of the remaining way: at dt 0.1 the height goes 0, 8, 15.2. The
    // clamp stops a frame longer than a second from overshooting.
    offSet = Blend(offSet, kDrift, std::clamp(dt, 0.0f, 1.0f));
    delayTime += dt;
    gh::Text* label = moneyText.Get();
    // Without a label there is no alpha to end on, so only the removal timer finishes the effect.
    if (!label) return;
    if (delayTime > kFadeDelay)
        label->color = Blend(label->color, fadeOutColor, std::clamp(2.0f * dt, 0.0f, 1.0f));
    if (label->color.a < kAlphaDone) OnComplete();
}

void UIEffectMoneyText::OnComplete() {
    isAnimating = false;
    offSet = offSetOrigin;
    if (gh::Text* label = moneyText.Get()) label->color = colorOrigin;
    delayTime = 0.0f;
    addForceRemoveTime = 0.0f;
    ReturnToPool();
}

void UIEffectMoneyText::Describe(gh::TypeBuilder<UIEffectMoneyText>& t) {
    t.Base<UIEffectBase>()
        .Field("moneyText", &UIEffectMoneyText::moneyText)
        .Field("isAnimating", &UIEffectMoneyText::isAnimating)
        .Field("offSet", &UIEffectMoneyText::offSet)
        .Field("offSetOrigin", &UIEffectMoneyText::offSetOrigin)
        .Field("delayTime", &UIEffectMoneyText::delayTime)
        .Field("forceRemoveTime", &UIEffectMoneyText::forceRemoveTime)
        .Field("addForceRemoveTime", &UIEffectMoneyText::addForceRemoveTime);
}
