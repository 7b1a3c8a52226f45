#pragma once
// Transfers: an agent reaching the start point vanishes, and after a delay a new agent of the
// end's pool, with the same skin, appears at a point of the least loaded following group and goes
// on from there.

#include "engine/core/Ref.h"
#include "engine/sched/Routine.h"
#include "src/agents/links/LinkBase.h"
#include "src/agents/routes/TargetEnum.h"

class AIPool;
class LinkGroupMustPass;
class LinkTransferEnd;
class TargetGroupBase;

class LinkTransferStart : public LinkBase {
public:
    gh::Ref<LinkGroupMustPass> linkGroupMustPass;
    gh::Ref<TargetGroupBase> minGroup;
    gh::Ref<TargetBase> endTarget;
    gh::Ref<LinkTransferEnd> curTransferEnd;
    float waitForSeconds = 1.0f;

    void Start() override;
    void Run(OxAILerp* ai) override;
    TargetGroupBase* GetNextTargetGroup();

    static void Describe(gh::TypeBuilder<LinkTransferStart>& t);

private:
    gh::Routine WaitForEnd(gh::Ref<OxAILerp> ai);
    bool HandTo(OxAILerp* ai, bool testSpawning);
    bool noGroupLogged_ = false;
};

class LinkTransferEnd : public LinkBase {
public:
    bool IsSpawning = false;
    gh::Ref<AIPool> aiPool;
    gh::Ref<TargetBase> targetBase;
    float spawnWaitForSeconds = -1.0f;  // DelayTime, read the first time it is needed
    TargetEnum linkTargetGroupEnum = TargetEnum::None;
    gh::Ref<LinkGroupMustPass> linkGroupMustPass;
    gh::Ref<TargetGroupBase> minGroup;
    gh::Ref<TargetGroupBase> selfGroup;
    bool hasAngryTarget = false;

    float SpawnWaitForSeconds();
    void SpawnAI(OxAILerp* ai);
    TargetGroupBase* GetNextTargetGroup();

    void Awake() override;

    static void Describe(gh::TypeBuilder<LinkTransferEnd>& t);

private:
    gh::Routine SpawnRoutine(int skin);
    bool noGroupLogged_ = false;
};
