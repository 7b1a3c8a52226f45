#pragma once
// A first-map car body (template "Prefab2/Car_Prefab1", pool "Car_Pool"): LineCar with the first
// map's keys, a 33-point path (sold after point 32) and its slots' MachineProperties and MachineK.

#include "engine/reflect/TypeInfo.h"
#include "src/factory/line/LineCar.h"
#include "src/factory/stations/MachineProperties.h"
#include "src/framework/IConversionVariable.h"

class CarMove : public LineCar, public Oxbow::IConversionVariable {
public:
    gh::Ref<MachineProperties> machineProperty;  // the appointed slot's tag

    CarMove() = default;
    CarMove(const CarMove&) = default;

    std::string Transformation_M(const Oxbow::EnumKey& value) override {
        return Oxbow::FirstMapKeyName(value);
    }

    // The first map's names of the shared steps.
    void StartInit() {}
    void OnEnableM() { SendFind(); }
    void UpdateDis() { RefreshDistance(); }
    void CheckTriggerArea_M() { CheckArrival(); }
    void PlayerLookAtTargetMove();
    void GetTargetPointPosition(gh::SceneObject* trigger) { TakeTrigger(trigger); }
    void ReceiveAppointMachine_M(gh::SceneObject* slot);

    static const LineRules& FirstMapRules();
    static void Describe(gh::TypeBuilder<CarMove>& t);

protected:
    const LineRules& Rules() const override { return FirstMapRules(); }
    std::optional<int> SlotIdOf(gh::SceneObject& slot) const override;
    std::string* SlotOccupancy(gh::SceneObject& slot, int station) override;
    void PlaySlot(gh::SceneObject& slot, int station) override;
    std::string SlotKey(gh::SceneObject& slot) const override;
    void PlayLevelEnd() override;
    void OnSlotTaken(gh::SceneObject& slot) override;
};
