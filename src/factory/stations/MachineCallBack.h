/*
 * Builds the station scripts from one base and a small class per station. A station method mostly
 * just fixes the axis, the duration or the child indices and passes them to a helper of
 * StationScriptBase together with its own name. The helpers reach the current body through
 * HandedCar, which keeps the station classes free of any body handling. The numbered Init methods
 * all lead to MachineK_Init, so the stations register in the same way.
 */
#pragma once
// The second map's station scripts, on the same base as the first map's: MachineCallBack takes
// the body handed over under the slot's key, runs the look-ahead over BuildingDataManager and ends
// the clip (setting both stage fields of the body); IndiaMachine1_ .. IndiaMachine9_ add each
// station's clip-event operations. The second map never re-parents a body.

#include <string>

#include "engine/core/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/MeshRenderer.h"
#include "src/factory/stations/IndiaMachineBase.h"
#include "src/factory/stations/MachineRelation.h"
#include "src/factory/stations/StationScriptBase.h"
#include "src/framework/IConversionVariable.h"

class MachineCallBack : public StationScriptBase, public Oxbow::IIndiaConversionVariable {
public:
    // Set by GetTarget and cleared by End, so it is empty between two bodies and HandedCar then
    // returns null.
    gh::Ref<gh::SceneObject> India_car;
    // Source of the occupancy text that End passes on; when it is null, End passes a null pointer.
    gh::Ref<IndiaMachineBase> indiaMachineBase;
    gh::Ref<MachineRelation> machineRelation;

    void Awake() override;
    void Update() override;
    // Both the slot's own key and the look-ahead key are made here, so a sender has to build its
    // key through the same SecondMapKeyName mapping to reach the slot.
    std::string Transformation(const Oxbow::EnumKey& value) override {
        return Oxbow::SecondMapKeyName(value);
    }

    // Takes the station as an enumeration value and adds 1 itself, so a number from Station() must
    // not be passed in.
    void IndiaFindTriggerPointWhenEnd(TypeOfIndiaMachine station);
    void MachineK_Init();
    void GetTarget(gh::SceneObject* handed);
    void End();

    static void Describe(gh::TypeBuilder<MachineCallBack>& t);

protected:
    // The protected constructors keep the class from being created on its own; only the station
    // classes can be.
    MachineCallBack() = default;
    MachineCallBack(const MachineCallBack&) = default;

    gh::SceneObject* HandedCar() const override { return India_car.Get(); }
    // Counts from 1; 0 means that the slot has no MachineRelation.
    int Station() const;
    // Fixes MoveCar's flag to true for stations 2 to 9. IndiaMachine1_ calls MoveCar directly
    // because it needs false.
    void Local(const char* op, Axis axis, float v, float seconds) { MoveCar(op, axis, true, v, seconds); }

private:
    // Empty until the first look-ahead that finds a registry; being empty is what tells the code
    // to build it.
    std::string findTriggerKey_;
};

class IndiaMachine1_ : public MachineCallBack {
public:
    void Machine1_Init() { MachineK_Init(); }
    void CarMoveX(float x) { MoveCar("CarMoveX", Axis::X, false, x, 0.5f); }
    // Swaps child 0 of the body for child 1. Both calls carry the method's own name, as the other
    // body operations do.
    void ShowOtherParts() {
        ShowCarChildren("ShowOtherParts", {0}, false);
        ShowCarChildren("ShowOtherParts", {1}, true);
    }
    static void Describe(gh::TypeBuilder<IndiaMachine1_>& t);
};

// The durations are fixed per axis, 0.3 for X and 0.8 for Y, and the clip event supplies only the
// value. Changing one here shifts the move against the clip that triggers it.
class IndiaMachine2_ : public MachineCallBack {
public:
    void Machine2_Init() { MachineK_Init(); }
    void CarMoveX(float x) { Local("CarMoveX", Axis::X, x, 0.3f); }
    void CarMoveY(float y) { Local("CarMoveY", Axis::Y, y, 0.8f); }
    void ShowOtherPartsTmp() { ShowCarChildren("ShowOtherPartsTmp", {2}, true); }
    void ShowOrHideTime1();
    void ShowOrHideTime2();
    void ShowOrHideTime3();
    void ShowOrHideTime4() { ShowSlotPart("G", true); }
    static void Describe(gh::TypeBuilder<IndiaMachine2_>& t);
};

class IndiaMachine3_ : public MachineCallBack {
public:
    void Machine3_Init() { MachineK_Init(); }
    void CarMoveX(float x) { Local("CarMoveX", Axis::X, x, 0.5f); }
    void CarMoveY(float y) { Local("CarMoveY", Axis::Y, y, 0.5f); }
    void carMoveZ(float z) { Local("carMoveZ", Axis::Z, z, 0.6f); }
    void ShowOrHideTmp();
    void ShowOrHide_M();
    static void Describe(gh::TypeBuilder<IndiaMachine3_>& t);
};

class IndiaMachine4_ : public MachineCallBack {
public:
    void Machine4_Init() { MachineK_Init(); }
    void CarMoveX(float x) { Local("CarMoveX", Axis::X, x, 0.5f); }
    void CarMoveY(float y) { Local("CarMoveY", Axis::Y, y, 0.5f); }
    void ShowOrHideTest1();
    void ShowOrHideTest2();
    void ShowOrHide_M();
    static void Describe(gh::TypeBuilder<IndiaMachine4_>& t);
};

// ShowOrHidetmp shows G_01 alone, while ShowOrHidetmp7 shows G_01 and G_02; ShowOrHidetmp2 hides
// both again.
class IndiaMachine5_ : public MachineCallBack {
public:
    void Machine5_Init() { MachineK_Init(); }
    void CarMoveX(float x) { Local("CarMoveX", Axis::X, x, 0.5f); }
    void CarMoveZ(float z) { Local("CarMoveZ", Axis::Z, z, 0.5f); }
    void CarMoveY(float y) { Local("CarMoveY", Axis::Y, y, 0.8f); }
    void ShowTmp() { ShowCarChildren("ShowTmp", {5}, true); }
    void ShowOrHide_M();
    void ShowOrHidetmp() { ShowSlotPart("G_01", true); }
    void ShowOrHidetmp2();
    void ShowOrHidetmp7();
    static void Describe(gh::TypeBuilder<IndiaMachine5_>& t);
};

// Has the same part switches as IndiaMachine5_ but no Z move, and its X move takes 0.6 instead of
// 0.5.
class IndiaMachine6_ : public MachineCallBack {
public:
    void Machine6_Init() { MachineK_Init(); }
    void CarMoveX(float x) { Local("CarMoveX", Axis::X, x, 0.6f); }
    void CarMoveY(float y) { Local("CarMoveY", Axis::Y, y, 0.5f); }
    void ShowOrHide_M();
    void ShowTmpSixth() { ShowCarChildren("ShowTmpSixth", {7}, true); }
    void ShowOrHidetmp() { ShowSlotPart("G_01", true); }
    void ShowOrHidetmp2();
    void ShowOrHidetmp7();
    static void Describe(gh::TypeBuilder<IndiaMachine6_>& t);
};

// The painting station of the second map: one body part, child 4.
class IndiaMachine7_ : public MachineCallBack {
public:
    // Looked up anew by each ChangeColor, so between two runs it still refers to the part painted
    // last.
    gh::Ref<gh::MeshRenderer> meshRenderer_Part4;
    // The two effects and their two roots are passed to DrawSpray, one pair for each spray node of
    // the slot.
    gh::Ref<gh::ParticleSystem> particleSystem_effect1;
    gh::Ref<gh::ParticleSystem> particleSystem_effect2;
    gh::Ref<gh::Transform> particleSystem_root;
    gh::Ref<gh::Transform> particleSystem_root2;
    // Shared by the spray and the paint: ChangeParticleColor passes it to DrawSpray, and
    // ChangeColor reads it a second later. A write in between would give the part another colour
    // than the spray.
    gh::Color tmpColor;

    void Machine7_Init() { MachineK_Init(); }
    void CarMoveX(float x) { Local("CarMoveX", Axis::X, x, 0.5f); }
    void CarMoveY(float y) { Local("CarMoveY", Axis::Y, y, 0.5f); }
    void CarMoveZ(float z) { Local("CarMoveZ", Axis::Z, z, 0.5f); }
    void ChangeParticleColor();
    // Schedules the same delayed paint without starting a spray, so it uses whatever tmpColor
    // holds when the second is over.
    void ChangeColorTmp() { Invoke("ChangeColor", 1.0f); }
    void ChangeColor();
    static void Describe(gh::TypeBuilder<IndiaMachine7_>& t);
};

class IndiaMachine8_ : public MachineCallBack {
public:
    void Machine8_Init() { MachineK_Init(); }
    void CarMoveX(float x) { Local("CarMoveX", Axis::X, x, 0.4f); }
    void CarMoveY(float y) { Local("CarMoveY", Axis::Y, y, 0.5f); }
    static void Describe(gh::TypeBuilder<IndiaMachine8_>& t);
};

class IndiaMachine9_ : public MachineCallBack {
public:
    void Machine9_Init() { MachineK_Init(); }
    void CarMoveX(float x) { Local("CarMoveX", Axis::X, x, 0.4f); }
    void CarMoveY(float y) { Local("CarMoveY", Axis::Y, y, 0.5f); }
    static void Describe(gh::TypeBuilder<IndiaMachine9_>& t);
};
