/*
 * Runs a pooled ring on two clocks, one for the fill and one that limits how long the ring may
 * stay. StartProgress shows it, LateUpdate advances both clocks, and either can lead to
 * OnComplete, which clears the fill clock for the next use and gives the object back to the pool.
 */
#include "src/factory/effects/UIEffectCircleProgress.h"

#include "engine/core/Time.h"

float UIEffectCircleProgress::Fraction() const {
    // The negated test also sends a NaN fill time here, not into the division.
    if (!(fillTime > 0.0f)) return 1.0f;
    return curFillTime / fillTime;
}

void UIEffectCircleProgress::StartProgress(float circleTime) {
    // A new number for each start lets a caller tell a reused ring from the showing it began.
    ++run_;
    isFilling = true;
    fillTime = circleTime;
    addForceRemoveTime = 0.0f;
    AttachToUIRoot();
    UpdatePosition(0.0f, 0.0f);
    gameObject()->SetActive(true);
}

void UIEffectCircleProgress::SetProgress(float fraction) {
    if (fraction >= 1.0f) {
        OnComplete();
        return;
    }
    if (gh::Image* image = CircleImg.Get()) image->fillAmount = fraction;
}

// The share is taken before the new time is stored: 3 of 10 seconds is 0.3, so a new time of 20
// puts the clock at 6.
void UIEffectCircleProgress::UpdateFillTime(float circleTime) {
    curFillScale = Fraction();
    curFillTime = curFillScale * circleTime;
    fillTime = circleTime;
}

void UIEffectCircleProgress::UpdateCurFillTime(float circleTime) {
    curFillTime = curFillScale * circleTime;
}

void UIEffectCircleProgress::ShowFire() {
    if (gh::SceneObject* fire = Fire.Get()) fire->SetActive(true);
}

void UIEffectCircleProgress::HideFire() {
    if (gh::SceneObject* fire = Fire.Get()) fire->SetActive(false);
}

void UIEffectCircleProgress::LateUpdate() {
    if (!isFilling) return;
    const float dt = gh::Time::deltaTime();
    curFillTime += dt * timeScale;
    if (TargetOnScreen()) {
        curFillScale = Fraction();
        SetProgress(curFillScale);
        // SetProgress may have just completed the ring; once pooled it must not be placed or timed
        // further.
        if (!isFilling) return;
        UpdatePosition(0.0f, 0.0f);
    }
    addForceRemoveTime += dt;
    if (addForceRemoveTime >= forceRemoveTime) {
        addForceRemoveTime = 0.0f;
        OnComplete();
    }
}

void UIEffectCircleProgress::OnComplete() {
    curFillTime = 0.0f;
    isFilling = false;
    if (gh::Image* image = CircleImg.Get()) image->fillAmount = 0.0f;
    HideFire();
    ReturnToPool();
}

void UIEffectCircleProgress::Describe(gh::TypeBuilder<UIEffectCircleProgress>& t) {
    t.Base<UIEffectBase>()
        .Field("CircleImg", &UIEffectCircleProgress::CircleImg)
        .Field("Fire", &UIEffectCircleProgress::Fire)
        .Field("fillTime", &UIEffectCircleProgress::fillTime)
        .Field("curFillTime", &UIEffectCircleProgress::curFillTime)
        .Field("curFillScale", &UIEffectCircleProgress::curFillScale)
        .Field("timeScale", &UIEffectCircleProgress::timeScale)
        .Field("isFilling", &UIEffectCircleProgress::isFilling)
        .Field("forceRemoveTime", &UIEffectCircleProgress::forceRemoveTime)
        .Field("addForceRemoveTime", &UIEffectCircleProgress::addForceRemoveTime)
        .Method("ShowFire", &UIEffectCircleProgress::ShowFire)
        .Method("HideFire", &UIEffectCircleProgress::HideFire);
}
