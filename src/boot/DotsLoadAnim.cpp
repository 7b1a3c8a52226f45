#include "src/boot/DotsLoadAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void DotsLoadAnim::Awake() {
    Instance = this;
}

void DotsLoadAnim::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DotsLoadAnim::StartAnim() {
    timer = 0.0f;
    dotsShowNum = 0;
    canAnim = true;
}

void DotsLoadAnim::Update() {
    if (!canAnim || dots.empty()) return;
    timer += gh::Time::deltaTime();
    if (timer < dotAnimInterval) return;
    timer = 0.0f;
    ShowDot(dotsShowNum, false);
    dotsShowNum += 1;
    if (dotsShowNum >= static_cast<std::int32_t>(dots.size()) || dotsShowNum < 0) dotsShowNum = 0;
    ShowDot(dotsShowNum, true);
}

void DotsLoadAnim::ShowDot(std::int32_t index, bool shown) {
    if (index < 0 || index >= static_cast<std::int32_t>(dots.size())) return;
    if (gh::Image* dot = dots[static_cast<std::size_t>(index)].Get()) dot->gameObject()->SetActive(shown);
}

void DotsLoadAnim::Describe(gh::TypeBuilder<DotsLoadAnim>& t) {
    t.Field("dots", &DotsLoadAnim::dots)
        .Field("dotAnimInterval", &DotsLoadAnim::dotAnimInterval)
        .Field("canAnim", &DotsLoadAnim::canAnim)
        .Field("timer", &DotsLoadAnim::timer)
        .Field("dotsShowNum", &DotsLoadAnim::dotsShowNum);
}
