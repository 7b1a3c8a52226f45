#pragma once
// A worker's spot at a station slot: the worker operates while it stands there and the station's
// clip resumes when it leaves. ActionAnimMachine serves the first map's stations,
// ActionAnimMachineIndia the second map's; both reach the station through AgentStation.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/agents/actions/ActionBase.h"

class AgentStation;

class ActionAnimMachine : public ActionBase {
public:
    gh::Ref<gh::SceneObject> AnimMachine;  // the station's machine object

    // The station on AnimMachine, or nullptr.
    AgentStation* machineBase() const;

    void Start() override;
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp* ai) override;

    static void Describe(gh::TypeBuilder<ActionAnimMachine>& t);

private:
    bool missingLogged_ = false;
};

class ActionAnimMachineIndia : public ActionBase {
public:
    gh::Ref<gh::SceneObject> AnimMachineIndia;

    AgentStation* indiaMachineBase() const;

    void Start() override;
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp* ai) override;

    static void Describe(gh::TypeBuilder<ActionAnimMachineIndia>& t);

private:
    bool missingLogged_ = false;
};

// The station a work point serves, through either map's station action on `object`; nullptr when
// the object has no station action or the action's machine has no station.
AgentStation* StationOfWorkPoint(gh::SceneObject* object);
