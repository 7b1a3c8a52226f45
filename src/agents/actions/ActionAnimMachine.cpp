/*
 * Switches a worker's animation at a station and lets the station's paused clip go on when the
 * worker leaves. Start hooks both actions onto the link; LeaveAction looks the station up again
 * through the machine object and hands it to LeaveStation, which both maps' actions share.
 */
#include "src/agents/actions/ActionAnimMachine.h"

#include "engine/core/Log.h"
#include "src/agents/AgentWorld.h"
#include "src/agents/OxAILerp.h"

namespace {

// missingLogged is the calling action's own flag, taken by reference, so a warning already given
// in Start isn't repeated at each leave.
void LeaveStation(OxAILerp* ai, AgentStation* station, bool& missingLogged, const std::string& where) {
    // The walking clip comes before the station check, so the agent changes its animation even
    // when there is no station.
    if (ai) ai->PlayAnimation(AnimationEnum::zou);
    if (!station) {
        if (!missingLogged) {
            missingLogged = true;
            gh::Log::Warning("ActionAnimMachine at " + where + ": no station on its machine object");
        }
        return;
    }
    // Only a paused clip is resumed, so the count of occupied stations never goes below zero.
    if (station->AgentEnableAIProcess()) station->AgentContinuePlay();
}

}  // namespace

AgentStation* ActionAnimMachine::machineBase() const { return AgentWorld::Find<AgentStation>(AnimMachine.Get()); }

void ActionAnimMachine::Start() {
    Init();
    // A missing station is only reported; the hooks are still added, so the worker's animations
    // keep working.
    if (!machineBase() && !missingLogged_) {
        missingLogged_ = true;
        gh::Log::Warning("ActionAnimMachine at " + gameObject()->name + ": no station on its machine object");
    }
    HookActions(true, true);
}

void ActionAnimMachine::ReachAction(OxAILerp* ai) {
    if (ai) ai->PlayAnimation(AnimationEnum::caozuo);
}

void ActionAnimMachine::LeaveAction(OxAILerp* ai) { LeaveStation(ai, machineBase(), missingLogged_, gameObject()->name); }

void ActionAnimMachine::Describe(gh::TypeBuilder<ActionAnimMachine>& t) {
    t.Base<ActionBase>().Field("AnimMachine", &ActionAnimMachine::AnimMachine);
}

AgentStation* ActionAnimMachineIndia::indiaMachineBase() const {
    return AgentWorld::Find<AgentStation>(AnimMachineIndia.Get());
}

void ActionAnimMachineIndia::Start() {
    Init();
    if (!indiaMachineBase() && !missingLogged_) {
        missingLogged_ = true;
        gh::Log::Warning("ActionAnimMachineIndia at " + gameObject()->name + ": no station on its machine object");
    }
    HookActions(true, true);
}

void ActionAnimMachineIndia::ReachAction(OxAILerp* ai) {
    if (ai) ai->PlayAnimation(AnimationEnum::caozuo);
}

void ActionAnimMachineIndia::LeaveAction(OxAILerp* ai) {
    LeaveStation(ai, indiaMachineBase(), missingLogged_, gameObject()->name);
}

void ActionAnimMachineIndia::Describe(gh::TypeBuilder<ActionAnimMachineIndia>& t) {
    t.Base<ActionBase>().Field("AnimMachineIndia", &ActionAnimMachineIndia::AnimMachineIndia);
}

// The first map's action is tried first and settles the answer: if it is present but has no
// station, the result is nullptr and the other action isn't tried.
AgentStation* StationOfWorkPoint(gh::SceneObject* object) {
    if (!object) return nullptr;
    if (auto* a = object->GetComponent<ActionAnimMachine>()) return a->machineBase();
    if (auto* a = object->GetComponent<ActionAnimMachineIndia>()) return a->indiaMachineBase();
    return nullptr;
}
