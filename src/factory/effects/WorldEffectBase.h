#pragma once
// The pooled effects of the 3D scene: the angry face over a turned-away agent, the money blast
// and the instant-progress pop. StartEffect moves the effect by an offset, scales it by a factor
// and shows it; after `LiveTime` seconds (strictly more) it gets its starting position and scale
// back and returns to its pool. An effect hidden with its parent (an agent going back to its pool)
// while it shows ends there too, so its next showing starts from its own pose.

#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"
#include "src/agents/AgentWorld.h"

class WorldEffectBase : public gh::Component, public AgentWorldEffect {
public:
    float LiveTime = 3.0f;
    float addTime = 0.0f;
    bool isShowing = false;
    gh::Vec3 posOrigin{0.0f, 0.0f, 0.0f};
    gh::Vec3 scaleOrigin{1.0f, 1.0f, 1.0f};

    void StartEffect(float offsetX, float offsetY, float offsetZ, float scale) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(gh::TypeBuilder<WorldEffectBase>& t);

protected:
    gh::Ref<gh::SceneObject> m_gameObject;
    gh::Ref<gh::Transform> m_transform;

private:
    // Starting pose back, not showing.
    void Restore();
};

class WorldEffectAngry : public WorldEffectBase {
public:
    static void Describe(gh::TypeBuilder<WorldEffectAngry>& t) { t.Base<WorldEffectBase>(); }
};

class WorldEffectMoneyBlast : public WorldEffectBase {
public:
    static void Describe(gh::TypeBuilder<WorldEffectMoneyBlast>& t) { t.Base<WorldEffectBase>(); }
};

class WorldEffectInstanceProgress : public WorldEffectBase, public AgentInstanceProgress {
public:
    static constexpr float kGrow = 0.5f;  // added to every axis of the scale
    static constexpr float kGrowSeconds = 1.0f;

    // Grows the effect from its current scale by kGrow on every axis in one second, OutBack.
    void StartTween() override;

    static void Describe(gh::TypeBuilder<WorldEffectInstanceProgress>& t);
};
