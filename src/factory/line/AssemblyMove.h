#pragma once
// A second-map car body (template "Prefab2/India_Prefab", pool "carCreate_Pool"): LineCar with the
// second map's keys, a 22-point path (sold after point 21) and its slots' MachineRelation and
// IndiaMachineBase. It tracks its stage twice: processFlow for the stations it accepts,
// progressSpeedInSall for the sale; the stations set both together.

#include "engine/reflect/TypeInfo.h"
#include "src/factory/line/LineCar.h"
#include "src/factory/stations/MachineRelation.h"
#include "src/framework/IConversionVariable.h"

class AssemblyMove : public LineCar, public Oxbow::IIndiaConversionVariable {
public:
    ProcessFlow processFlow = ProcessFlow::Flow_1;
    gh::Ref<MachineRelation> machineRelation;

    AssemblyMove() = default;
    AssemblyMove(const AssemblyMove&) = default;

    std::string Transformation(const Oxbow::EnumKey& value) override {
        return Oxbow::SecondMapKeyName(value);
    }

    // The second map's names of the shared fields and steps.
    std::string& isMove() { return isRun; }
    float checkDistance() const { return dis; }
    int nextPointIndex_() const { return nextPointIndex; }
    std::string& UnOccupy() { return state_1; }
    std::string& Occupy() { return state_2; }
    void AssemblyInit() {}
    void StartFind() { SendFind(); }
    void CheckTriggerArea() { CheckArrival(); }
    void PartMoveForwardTarget();
    void IndiaGetTargetPointPosition(gh::SceneObject* trigger) { TakeTrigger(trigger); }
    void ReceiveAppointMachine(gh::SceneObject* slot);
    gh::Vec3 NextTargetPoint() { return NextPoint(); }

    int AcceptStage() const override { return static_cast<int>(processFlow); }
    void FinishStation(int station) override;

    static const LineRules& SecondMapRules();
    static void Describe(gh::TypeBuilder<AssemblyMove>& t);

protected:
    const LineRules& Rules() const override { return SecondMapRules(); }
    std::optional<int> SlotIdOf(gh::SceneObject& slot) const override;
    std::string* SlotOccupancy(gh::SceneObject& slot, int station) override;
    void PlaySlot(gh::SceneObject& slot, int station) override;
    std::string SlotKey(gh::SceneObject& slot) const override;
    void PlayLevelEnd() override;
    void OnSlotTaken(gh::SceneObject& slot) override;
    void ResetStages() override;
};
