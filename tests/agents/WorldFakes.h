#pragma once
// Stand-ins for what the agents call on the floors beside them: a station, a room clip, a pole,
// the effects manager with its rings and effects, and the tutorial.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "src/agents/AgentWorld.h"

namespace agentstest {

class StubStation : public gh::Component, public AgentStation {
public:
    bool enable = false;
    std::string occupied = "未占用";
    int continues = 0;
    int effects = 0;
    bool AgentEnableAIProcess() const override { return enable; }
    std::string_view AgentOccupiedText() const override { return occupied; }
    void AgentContinuePlay() override {
        ++continues;
        enable = false;
    }
    void NPCEffectController() override { ++effects; }
};

class FakeRoom : public gh::Component, public AgentRoomAnim {
public:
    std::vector<std::string> calls;
    void Play() override { calls.push_back("Play"); }
    void Continue() override { calls.push_back("Continue"); }
};

class FakePole : public gh::Component, public AgentPole {
public:
    int opens = 0;
    void Open() override { ++opens; }
};

class FakeRing : public gh::Component, public AgentProgressRing {
public:
    float fillTime = 0.0f;
    float filled = 0.0f;  // seconds filled (the test moves it)
    bool fire = false;
    std::uint64_t run = 0;
    void StartProgress(float t) override {
        fillTime = t;
        filled = 0.0f;
        ++run;
        gameObject()->SetActive(true);
    }
    void UpdateFillTime(float t) override {
        filled = fillTime > 0.0f ? filled / fillTime * t : 0.0f;
        fillTime = t;
    }
    float AgentFillTime() const override { return fillTime; }
    void ShowFire() override { fire = true; }
    void HideFire() override { fire = false; }
    std::uint64_t AgentProgressRun() const override { return run; }
};

class FakeWorldEffect : public gh::Component, public AgentWorldEffect, public AgentInstanceProgress, public AgentMoneyText {
public:
    std::vector<float> start;
    int tweens = 0;
    std::string text;
    void StartEffect(float x, float y, float z, float s) override { start = {x, y, z, s}; }
    void StartTween() override { ++tweens; }
    void StartMoneyText(const std::string& money) override { text = money; }
};

// Hands out clones per kind, reusing inactive ones as a pool would.
class FakeEffects : public gh::Component, public AgentEffects {
public:
    struct Shown {
        EffectEnum kind;
        gh::Ref<gh::SceneObject> object;
        gh::Ref<gh::Transform> follow;
        bool parented;
    };
    std::vector<Shown> shown;
    gh::SceneObject* Take(EffectEnum kind) {
        for (const Shown& s : shown)
            if (s.kind == kind && s.object && !s.object->activeSelf()) return s.object.Get();
        gh::SceneObject* o = gh::SceneObject::Create(std::string(gh::EnumInfo<EffectEnum>::Name(kind)));
        if (kind == EffectEnum::CircleProgress)
            o->AddComponent<FakeRing>();
        else
            o->AddComponent<FakeWorldEffect>();
        return o;
    }
    gh::SceneObject* ShowWorldUIEffect(gh::Transform* follow, EffectEnum kind) override {
        gh::SceneObject* o = Take(kind);
        shown.push_back({kind, gh::Ref<gh::SceneObject>(o), gh::Ref<gh::Transform>(follow), false});
        return o;
    }
    gh::SceneObject* ShowWorldParticalEffect(gh::Transform* follow, EffectEnum kind, bool isFollow) override {
        gh::SceneObject* o = Take(kind);
        shown.push_back({kind, gh::Ref<gh::SceneObject>(o), gh::Ref<gh::Transform>(follow), isFollow});
        return o;
    }
};

class FakeGuide : public gh::Component, public AgentGuide {
public:
    bool guiding = true;
    std::vector<GuidStepDesEnum> steps;
    bool AgentIsGuiding() const override { return guiding; }
    void SetGuidStepDes(GuidStepDesEnum step, gh::Transform*) override { steps.push_back(step); }
};

inline void RegisterWorldFakes(gh::TypeRegistry& registry) {
    registry.Register<StubStation>("StubStation");
    registry.Register<FakeRoom>("FakeRoom");
    registry.Register<FakePole>("FakePole");
    registry.Register<FakeRing>("FakeRing");
    registry.Register<FakeWorldEffect>("FakeWorldEffect");
    registry.Register<FakeEffects>("FakeEffects");
    registry.Register<FakeGuide>("FakeGuide");
}

}  // namespace agentstest
