/*
 * Gives nine station scripts a shared hand-over and a set of named operations, many of them
 * one-line wrappers that fill in the axis, duration and part numbers for a StationScriptBase
 * helper. The body they act on is the one held in `car`, which the helpers reach through
 * HandedCar(), so an operation that comes before a hand-over is logged and skipped. Stations vary
 * the shared behaviour by overriding MoveXSeconds() or by adding operations of their own.
 */
#pragma once
// The first map's station scripts: MachineCallbackBase receives the car body handed over on the
// bus under the slot's key, runs the every-frame look-ahead for the next station with a free
// slot, and ends the clip; Machine1_ .. Machine9_ add each station's clip-event operations.

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "src/factory/stations/MachineBase.h"
#include "src/factory/stations/MachineProperties.h"
#include "src/factory/stations/RandomMaterial.h"
#include "src/factory/stations/StationScriptBase.h"
#include "src/framework/IConversionVariable.h"

class MachineCallbackBase : public StationScriptBase, public Oxbow::IConversionVariable {
public:
    // HandedCar() returns this reference, so while it is null the inherited car operations change
    // nothing.
    gh::Ref<gh::SceneObject> car;
    gh::Ref<MachineBase> machineBase;
    gh::Ref<MachineProperties> machineProperty;

    void Awake() override;
    void Update() override;
    std::string Transformation_M(const Oxbow::EnumKey& value) override {
        return Oxbow::FirstMapKeyName(value);
    }

    void FindTriggerPointWhenEnd(MachineType station);
    // The initialiser every station's script runs (MachineK_Init_M): listens for its slot's key.
    void MachineK_Init_M();
    void GetTarget_M(gh::SceneObject* handed);
    void End_M();

    // Common to stations 2 to 9.
    void SetParents_M(gh::SceneObject* parent) { SetCarParent(parent); }
    // Local move whose length comes from MoveXSeconds(): 0.3 s on station 2, 0.5 s on the other
    // scripts here.
    void CarMoveX_M(float x) { MoveCar("CarMoveX_M", Axis::X, true, x, MoveXSeconds()); }
    // Fixed at 0.8 s; unlike the X move it has no per-station hook.
    void CarMoveY_M(float y) { MoveCar("CarMoveY_M", Axis::Y, true, y, 0.8f); }

    static void Describe(gh::TypeBuilder<MachineCallbackBase>& t);

protected:
    // Protected constructors keep this class a base: outside code can neither create nor copy a
    // bare MachineCallbackBase, while the derived scripts stay copyable.
    MachineCallbackBase() = default;
    MachineCallbackBase(const MachineCallbackBase&) = default;

    gh::SceneObject* HandedCar() const override { return car.Get(); }
    virtual float MoveXSeconds() const { return 0.5f; }
    int Station() const;  // 1..9, 0 without a slot tag

private:
    std::string findTriggerKey_;
};

class Machine1_ : public MachineCallbackBase {
public:
    void Machine1_Init_M() { MachineK_Init_M(); }
    // Passes local = false, so x is a world coordinate, where CarMoveX_M takes one relative to the
    // body's parent.
    void CarMove_M(float x) { MoveCar("CarMove_M", Axis::X, false, x, 0.7f); }
    void ShuaQi_M(std::shared_ptr<gh::Material> material) { MaterialOnChildren("ShuaQi_M", material); }
    void ShowOtherParts_M() {
        // Swaps part 0 for part 1. On a body with a single child the hide still happens and the
        // show is logged and skipped.
        ShowCarChildren("ShowOtherParts_M", {0}, false);
        ShowCarChildren("ShowOtherParts_M", {1}, true);
    }
    static void Describe(gh::TypeBuilder<Machine1_>& t);
};

class Machine2_ : public MachineCallbackBase {
public:
    void Machine2_Init_M() { MachineK_Init_M(); }
    // At 0.00001 s this is in effect a jump to x, made through the same tween path as the slower
    // moves.
    void CarMoveX_tmp(float x) { MoveCar("CarMoveX_tmp", Axis::X, true, x, 0.00001f); }
    void ShowOrHideTime1();
    void ShowOrHideTime2();
    void ShowOrHideTime3();
    void ShowOrHideTime4();
    static void Describe(gh::TypeBuilder<Machine2_>& t);

protected:
    // Shortens the inherited CarMoveX_M only; CarMoveX_tmp passes its own length and is not
    // affected.
    float MoveXSeconds() const override { return 0.3f; }
};

class Machine3_ : public MachineCallbackBase {
public:
    void Machine3_Init_M() { MachineK_Init_M(); }
    void ShowOrHideTest1();
    void ShowOrHideTest2();
    void ShowOrHide_M();
    // Moves child 3, so the body needs at least four children; y is measured in the body's own
    // space.
    void CheGaiZiMove_M(float y) { MoveCarChild("CheGaiZiMove_M", 3, Axis::Y, y, 1.0f); }
    static void Describe(gh::TypeBuilder<Machine3_>& t);
};

class Machine4_ : public MachineCallbackBase {
public:
    void Machine4_Init_M() { MachineK_Init_M(); }
    void ShowOrHideTmp();
    void ShowOrHide_M();
    static void Describe(gh::TypeBuilder<Machine4_>& t);
};

class Machine5_ : public MachineCallbackBase {
public:
    void Machine5_Init_M() { MachineK_Init_M(); }
    void ShowOrHide_M();
    void ShowOrHidetmp();
    void ShowOrHidetmp2();
    static void Describe(gh::TypeBuilder<Machine5_>& t);
};

class Machine6_ : public MachineCallbackBase {
public:
    void Machine6_Init_M() { MachineK_Init_M(); }
    void ShowOrHide_M();
    void ShowOrHidetmp();
    void ShowOrHidetmp2();
    static void Describe(gh::TypeBuilder<Machine6_>& t);
};

// The painting station. Its body colours come from the RandomMaterial on the slot.
class Machine7_ : public MachineCallbackBase {
public:
    gh::Ref<RandomMaterial> randomMaterial;
    gh::Ref<gh::MeshRenderer> meshRenderer_Part3;
    gh::Ref<gh::MeshRenderer> meshRenderer_part5;
    gh::Ref<gh::MeshRenderer> meshRenderer_part8;
    gh::Ref<gh::ParticleSystem> particleSystem_effect1;
    gh::Ref<gh::ParticleSystem> particleSystem_effect2;
    gh::Ref<gh::Transform> particleSystem_root;
    gh::Ref<gh::Transform> particleSystem_root2;
    gh::Color tmpColor;

    void Machine7_Init_M() { MachineK_Init_M(); }
    void RenderPart();
    void ChangeParticleColor();
    void ChangeColor();
    static void Describe(gh::TypeBuilder<Machine7_>& t);
};

// Adds no moves or part changes of its own; it relies on the operations inherited from
// MachineCallbackBase.
class Machine8_ : public MachineCallbackBase {
public:
    void Machine8_Init_M() { MachineK_Init_M(); }
    static void Describe(gh::TypeBuilder<Machine8_>& t);
};

class Machine9_ : public MachineCallbackBase {
public:
    void Machine9_Init_M() { MachineK_Init_M(); }
    static void Describe(gh::TypeBuilder<Machine9_>& t);
};
