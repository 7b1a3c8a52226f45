/*
 * The classes share one pattern: Start picks which ends of a visit are hooked, ReachAction and
 * LeaveAction do the work, and an empty override marks an end the class does not use. Describe
 * lists the fields open to reflection, while the remaining members hold running state. Effects are
 * held through gh::Ref and resolved at each use, since a shown object does not belong to the
 * action that asked for it.
 */
#pragma once
// Actions that show pooled effects, send bus messages and raise tutorial steps at a point: the
// work-progress ring (ActionEffectProgress), the angry face, the money burst and text, a message,
// a station's worker particle and a tutorial step.

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/sched/Routine.h"
#include "src/agents/AgentWorld.h"
#include "src/agents/actions/ActionBase.h"

class LinkGroupSelector;
class TargetBase;

// Picks the end of the visit at which a money effect appears. None is the default and hooks
// neither end.
enum class TriggerTimeEnum : std::int32_t {
    None = 0,
    Reach = 1,
    Leave = 2,
};
std::span<const gh::EnumEntry<TriggerTimeEnum>> DescribeEnum(TriggerTimeEnum*);

// Shows work at a point in one of two forms, chosen anew at each reach: a ring that runs for
// ProgressTime, or an instant effect on the agent when isImmediately is set.
class ActionEffectProgress : public ActionBase {
public:
    // Selects the times in GlobalData and forms the bus keys. At 0 or below, neither messages nor
    // enabling refresh this point.
    std::int32_t ID = 0;
    // Duration given to the next ring. ApplyTime overwrites it, so a value from the scene data
    // holds until the first refresh.
    float ProgressTime = 1.0f;
    gh::Ref<gh::SceneObject> effectCircleProgress;  // the ring shown at the last reach
    gh::Vec3 InstanceOffset{0.0f, 8.0f, 0.0f};
    float scale = 0.5f;
    gh::Ref<gh::SceneObject> effectInstanceProgress;
    gh::Ref<LinkGroupSelector> selector;
    bool hasSelector = false;
    // Read at reach, so a change affects the next agent and not a ring that is already running.
    bool isImmediately = false;
    // Wait between enabling and the first re-read of the time.
    float delaySeconds = 1.0f;

    // The ring this point started, while it still serves this point (a ring back in its pool, or
    // started again by another point, is no longer ours).
    AgentProgressRing* OwnRing() const;

    void OnEnable() override;
    void Start() override;
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp*) override {}

    // The text is ignored. The parameter matches the bus delegate, and its default lets the class
    // call this directly.
    void UpdateTime(const std::string& text = "");
    void UpdateTimeByTap(const std::string& text);
    void UpdateFire();
    float GetTopLevelTime();

    static void Describe(gh::TypeBuilder<ActionEffectProgress>& t);

private:
    void ApplyTime(float t);
    void FindSelector();
    gh::Routine UpdateTimeLater();
    // Run number of the ring started at the last reach, which OwnRing compares with the ring's
    // present one.
    std::uint64_t ringRun_ = 0;
    bool noEffectsLogged_ = false;
};

// Reacts to the AngryAction of the TargetBase on the same object, so both visit handlers stay
// empty.
class ActionEffectAngry : public ActionBase {
public:
    EffectEnum AngryType = EffectEnum::AngryNormal;
    gh::Vec3 offset{0.0f, 8.0f, 0.0f};
    gh::Ref<gh::SceneObject> effectAngry;
    gh::Ref<TargetBase> target;

    void Start() override;
    void ReachAction(OxAILerp*) override {}
    void LeaveAction(OxAILerp*) override {}
    void Angry(OxAILerp* ai);

    static void Describe(gh::TypeBuilder<ActionEffectAngry>& t);
};

class ActionEffectMoneyBlast : public ActionBase {
public:
    TriggerTimeEnum TriggerTime = TriggerTimeEnum::None;
    gh::Ref<gh::SceneObject> effectMoneyBlast;

    void Start() override;
    // Both ends share one method, because Start hooks at most one of them and the effect cannot
    // show twice in a visit.
    void ReachAction(OxAILerp*) override { ShowMoneyBlast(); }
    void LeaveAction(OxAILerp*) override { ShowMoneyBlast(); }
    void ShowMoneyBlast();

    static void Describe(gh::TypeBuilder<ActionEffectMoneyBlast>& t);
};

class ActionEffectMoneyText : public ActionBase {
public:
    TriggerTimeEnum TriggerTime = TriggerTimeEnum::None;
    // Written without a sign, since ShowMoneyText puts the plus in front.
    std::string MoneyString = "100";
    gh::Ref<gh::SceneObject> effectMoneyText;

    void Start() override;
    void ReachAction(OxAILerp*) override { ShowMoneyText(MoneyString); }
    void LeaveAction(OxAILerp*) override { ShowMoneyText(MoneyString); }
    void ShowMoneyText(const std::string& money);

    static void Describe(gh::TypeBuilder<ActionEffectMoneyText>& t);
};

// Each end has its own switch, message and content, so one point can send two different messages
// per visit.
class ActionMessage : public ActionBase {
public:
    bool ReachTriger = false;
    std::string ReachMessage;
    std::string ReachContent;
    bool LeaveTrigger = false;
    std::string LeaveMessage;
    std::string LeaveContent;

    void Start() override;
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp* ai) override;

    static void Describe(gh::TypeBuilder<ActionMessage>& t);
};

class ActionNPCEffect : public ActionBase {
public:
    gh::Ref<gh::SceneObject> NPCEffect_;  // the station's machine object

    // Resolved at each call instead of cached, so it follows NPCEffect_ if that changes. Callers
    // must check for null.
    AgentStation* machineBase_() const { return AgentWorld::Find<AgentStation>(NPCEffect_.Get()); }

    void Start() override;
    void ReachAction(OxAILerp*) override {}
    void LeaveAction(OxAILerp* ai) override;

    static void Describe(gh::TypeBuilder<ActionNPCEffect>& t);

private:
    bool missingLogged_ = false;
};

// Raises the same step at either end; with both triggers set, one visit raises it twice.
class ActionGuidStep : public ActionBase {
public:
    GuidStepDesEnum GuidStep = GuidStepDesEnum::CarPark;
    bool ReachTrigger = false;
    bool LeaveTrigger = false;

    void Start() override;
    void ReachAction(OxAILerp* ai) override { Step(ai); }
    void LeaveAction(OxAILerp* ai) override { Step(ai); }

    static void Describe(gh::TypeBuilder<ActionGuidStep>& t);

private:
    void Step(OxAILerp* ai);
};
