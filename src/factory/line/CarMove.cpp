/*
 * Fits the shared car logic of LineCar to the first map by supplying its message names, its path
 * end and its way of reading a slot. A slot's identity comes from its MachineProperties, while its
 * occupancy and animation go through the machine that FirstMapStation returns for the slot and
 * station number.
 */
#include "src/factory/line/CarMove.h"

#include "engine/core/Time.h"
#include "src/factory/line/LevelEndEffect.h"
#include "src/factory/line/LevelEndSoundController.h"
#include "src/factory/stations/MachineStations.h"

// One instance serves all cars of this class. Points count from 0, so a last index of 32 makes 33
// points.
const LineRules& CarMove::FirstMapRules() {
    static const LineRules rules{"CarMove", "FindTriggerPoint", "GetTriggerPoint", "AppointMachine", 32,
                                 false};
    return rules;
}

void CarMove::PlayerLookAtTargetMove() {
    MoveTowardsTarget(gh::Time::deltaTime());
    // Checked after the move, which may have stopped or deactivated the car; only a car still
    // under way turns to its next point.
    if (gameObject()->activeInHierarchy() && isRun == kCarMoving) TurnTowardsNext();
}

void CarMove::ReceiveAppointMachine_M(gh::SceneObject* slot) {
    TakeSlot(slot);
}

// Keeps the tag of the slot just taken, so that SlotKey can usually skip the lookup.
void CarMove::OnSlotTaken(gh::SceneObject& slot) {
    machineProperty = slot.GetComponent<MachineProperties>();
}

// No tag gives an empty result, not an id that could match a real machine.
std::optional<int> CarMove::SlotIdOf(gh::SceneObject& slot) const {
    MachineProperties* p = slot.GetComponent<MachineProperties>();
    if (!p) return std::nullopt;
    return static_cast<int>(p->DetailMachineType);
}

// The caller gets the machine's own occupancy string to read or change, or null if no machine is
// found for this station.
std::string* CarMove::SlotOccupancy(gh::SceneObject& slot, int station) {
    MachineBase* m = FirstMapStation(slot, station);
    return m ? &m->machineIsOccupied : nullptr;
}

void CarMove::PlaySlot(gh::SceneObject& slot, int station) {
    if (MachineBase* m = FirstMapStation(slot, station)) m->PlayAnim_M();
}

std::string CarMove::SlotKey(gh::SceneObject& slot) const {
    MachineProperties* p = machineProperty.Get();
    // A tag kept from another slot would yield that slot's name, so its owner is compared first.
    // With no tag at all the key is an empty string.
    if (!p || p->gameObject() != &slot) p = slot.GetComponent<MachineProperties>();
    return p ? std::string(gh::EnumInfo<MachineType>::Name(p->DetailMachineType)) : std::string();
}

void CarMove::PlayLevelEnd() {
    LevelEndSoundController::Instance().SoundEndLevel();
    LevelEndEffect::Instance().LevelEndEffectController();
}

void CarMove::Describe(gh::TypeBuilder<CarMove>& t) {
    t.Field("pointList", &CarMove::pointList)
        .Field("partList", &CarMove::partList)
        .Field("receiveMachine", &CarMove::receiveMachine)
        .Field("machineProperty", &CarMove::machineProperty)
        .Field("player", &CarMove::player)
        .Field("_transform", &CarMove::_transform)
        .Field("triggerPoint", &CarMove::triggerPoint)
        .Field("nextPointIndex", &CarMove::nextPointIndex)
        .Field("pointRoot", &CarMove::pointRoot)
        .Field("progressSpeedInSall", &CarMove::progressSpeedInSall)
        .Field("state_1", &CarMove::state_1)
        .Field("state_2", &CarMove::state_2)
        .Field("isRun", &CarMove::isRun)
        .Field("dis", &CarMove::dis)
        .Field("machineMoney", &CarMove::machineMoney)
        .Field("isFrontOfMe", &CarMove::isFrontOfMe)
        .Method("NextPoint", &CarMove::NextPoint)
        .Method("Reset", &CarMove::Reset)
        .Method("ResetState", &CarMove::ResetState);
}
