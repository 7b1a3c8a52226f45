#pragma once
// The progress ring over a busy station, room or entrance. It fills over `fillTime` seconds of
// (scaled) game time; the fill and the place are refreshed only while its target is on screen, but
// its time runs on off screen, so a ring whose time is up completes on its first frame back. A
// ring is taken off after `forceRemoveTime` seconds whatever its fill. A fill time of zero (or
// less) counts as done at once: such a ring completes on its first frame on screen.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Image.h"
#include "src/agents/AgentWorld.h"
#include "src/factory/effects/UIEffectBase.h"

class UIEffectCircleProgress : public UIEffectBase, public AgentProgressRing {
public:
    gh::Ref<gh::Image> CircleImg;  // radially filled, 0..1
    gh::Ref<gh::SceneObject> Fire;

    float fillTime = 0.0f;
    float curFillTime = 0.0f;
    float curFillScale = 0.0f;
    float timeScale = 1.0f;
    bool isFilling = false;
    float forceRemoveTime = 20.0f;
    float addForceRemoveTime = 0.0f;

    float FillTime() const { return fillTime; }

    void StartProgress(float circleTime) override;
    // A fraction of 1 or more completes the ring; otherwise it is the ring's fill.
    void SetProgress(float fraction);
    // A new time for a full ring that keeps the share already filled.
    void UpdateFillTime(float circleTime) override;
    void UpdateCurFillTime(float circleTime);
    void SetTimeScale(float scale) { timeScale = scale; }
    void ShowFire() override;
    void HideFire() override;

    float AgentFillTime() const override { return fillTime; }
    std::uint64_t AgentProgressRun() const override { return run_; }

    void LateUpdate() override;

    static void Describe(gh::TypeBuilder<UIEffectCircleProgress>& t);

private:
    // The share filled, never 0/0: a ring with no fill time is full.
    float Fraction() const;
    void OnComplete();

    std::uint64_t run_ = 0;
};
