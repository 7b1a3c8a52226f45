#pragma once
// Links that only move the agent along: send it on after a wait (LinkAutoGo), remove it after a
// wait (LinkDestroy), change its speed (LinkSpeedChange), turn it to face its travel again
// (LinkRotateEnable), and the reach hook that makes it face backwards (LinkRotateDisable).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/sched/Routine.h"
#include "src/agents/links/LinkBase.h"

class LinkAutoGo : public LinkBase {
public:
    bool hasSelector = false;

    void Awake() override;
    void Run(OxAILerp* ai) override;
    void Next(OxAILerp* ai) override;

    static void Describe(gh::TypeBuilder<LinkAutoGo>& t);

private:
    gh::Routine GoAfterDelay(gh::Ref<OxAILerp> ai, float delay);
};

class LinkDestroy : public LinkBase {
public:
    float addTime = 0.0f;
    gh::Ref<OxAILerp> curAI;
    bool isReached = false;

    void Run(OxAILerp* ai) override;
    void Update() override;

    static void Describe(gh::TypeBuilder<LinkDestroy>& t);

private:
    // Every agent waiting to be removed, with the time it has waited (the first is curAI).
    struct Waiting {
        gh::Ref<OxAILerp> ai;
        float waited = 0.0f;
    };
    std::vector<Waiting> waiting_;
};

class LinkRotateEnable : public LinkBase {
public:
    bool hasSelector = false;

    void Awake() override;
    void Run(OxAILerp* ai) override;

    static void Describe(gh::TypeBuilder<LinkRotateEnable>& t);
};

class LinkSpeedChange : public LinkBase {
public:
    float SpeedScale = 1.0f;

    void Awake() override;
    void Run(OxAILerp* ai) override;

    static void Describe(gh::TypeBuilder<LinkSpeedChange>& t);
};

class LinkRotateDisable : public gh::Component {
public:
    void Start() override;
    void DisableRotate(OxAILerp* ai);

    static void Describe(gh::TypeBuilder<LinkRotateDisable>& t);
};
