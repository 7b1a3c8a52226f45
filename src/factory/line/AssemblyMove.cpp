/*
 * Fits the shared car logic of LineCar to the second map by supplying its message names, its path
 * end and its way of reading a slot. LineCar's steps reach the slot through the overrides here,
 * which look up MachineRelation for identity and IndiaMachineBase for occupancy and animation. The
 * stage in processFlow has to move along with the one LineCar keeps.
 */
#include "src/factory/line/AssemblyMove.h"

#include <algorithm>

#include "engine/core/Time.h"

#include "src/factory/line/IndiaLevelEndEffectController.h"
#include "src/factory/line/IndiaLevelEndSoundController.h"
#include "src/factory/stations/IndiaMachineBase.h"

// Built on the first call and shared by all cars of this class. The 21 is the index of the last
// path point, counted from 0.
const LineRules& AssemblyMove::SecondMapRules() {
    static const LineRules rules{
        "AssemblyMove", "IndiaFindTriggerPoint", "IndiatGetTriggerPoint", "IndiaAppointMachine", 21, true};
    return rules;
}

void AssemblyMove::PartMoveForwardTarget() {
    // The move can stop the car or deactivate it, so both are checked again before it turns; a car
    // that has halted keeps its heading.
    MoveTowardsTarget(gh::Time::deltaTime());
    if (gameObject()->activeInHierarchy() && isRun == kCarMoving) TurnTowardsNext();
}

void AssemblyMove::ReceiveAppointMachine(gh::SceneObject* slot) {
    TakeSlot(slot);
}

void AssemblyMove::OnSlotTaken(gh::SceneObject& slot) {
    machineRelation = slot.GetComponent<MachineRelation>();
}

// The base class gets the station number as given, while processFlow is held within 0 to 9:
// station 12 is stored as 9, and -1 as 0.
void AssemblyMove::FinishStation(int station) {
    LineCar::FinishStation(station);
    processFlow = static_cast<ProcessFlow>(std::clamp(station, 0, 9));
}

void AssemblyMove::ResetStages() {
    LineCar::ResetStages();
    processFlow = ProcessFlow::Flow_1;
}

// An empty result means the slot has no tag, which a plain number could not tell from an id of 0.
std::optional<int> AssemblyMove::SlotIdOf(gh::SceneObject& slot) const {
    MachineRelation* r = slot.GetComponent<MachineRelation>();
    if (!r) return std::nullopt;
    return static_cast<int>(r->DetailOfIndiaMachine);
}

// Points at the machine's own string, so a write through it changes the slot's state. Null means
// the slot has no machine.
std::string* AssemblyMove::SlotOccupancy(gh::SceneObject& slot, int /*station*/) {
    IndiaMachineBase* m = slot.GetComponent<IndiaMachineBase>();
    return m ? &m->machineIsOccupiedState : nullptr;
}

void AssemblyMove::PlaySlot(gh::SceneObject& slot, int /*station*/) {
    if (IndiaMachineBase* m = slot.GetComponent<IndiaMachineBase>()) m->PlayMachineAnim();
}

std::string AssemblyMove::SlotKey(gh::SceneObject& slot) const {
    MachineRelation* r = machineRelation.Get();
    // The cached tag may belong to an earlier slot and would then give the wrong name, so it is
    // used only if it sits on this very object.
    if (!r || r->gameObject() != &slot) r = slot.GetComponent<MachineRelation>();
    return r ? std::string(gh::EnumInfo<TypeOfIndiaMachine>::Name(r->DetailOfIndiaMachine)) : std::string();
}

void AssemblyMove::PlayLevelEnd() {
    IndiaLevelEndEffectController::Instance().LevelEndEffectController();
    IndiaLevelEndSoundController::Instance().IndiaSoundEndLevel();
}

// Registers inherited fields under the second map's names, so isRun is found as "isMove" and dis
// as "checkDistance".
void AssemblyMove::Describe(gh::TypeBuilder<AssemblyMove>& t) {
    t.Field("isMove", &AssemblyMove::isRun)
        .Field("CarPart", &AssemblyMove::player)
        .Field("_transform", &AssemblyMove::_transform)
        .Field("checkDistance", &AssemblyMove::dis)
        .Field("receiveMachine", &AssemblyMove::receiveMachine)
        .Field("nextPointIndex_", &AssemblyMove::nextPointIndex)
        .Field("pointRoot_", &AssemblyMove::pointRoot)
        .Field("triggerPoint", &AssemblyMove::triggerPoint)
        .Field("machineRelation", &AssemblyMove::machineRelation)
        .Field("CarPartList", &AssemblyMove::partList)
        .Field("PointList", &AssemblyMove::pointList)
        .Field("UnOccupy", &AssemblyMove::state_1)
        .Field("Occupy", &AssemblyMove::state_2)
        .Field("processFlow", &AssemblyMove::processFlow)
        .Field("progressSpeedInSall", &AssemblyMove::progressSpeedInSall)
        .Field("machineMoney", &AssemblyMove::machineMoney)
        .Field("isFrontOfMe", &AssemblyMove::isFrontOfMe)
        .Method("NextTargetPoint", &AssemblyMove::NextTargetPoint)
        .Method("Reset", &AssemblyMove::Reset)
        .Method("ResetState", &AssemblyMove::ResetState);
}
