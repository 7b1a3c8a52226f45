/*
 * Takes a car body through a first-map station, from the hand-over under the slot's key to the end
 * of the clip. GetTarget_M stores the body, the clip events switch parts on it and on the slot,
 * and End_M finishes it and drops the reference. Update looks ahead to later stations through
 * LevelDataManager. The station classes add only their own part switches, apart from Machine7_,
 * which also picks a material, sprays and paints.
 */
#include "src/factory/stations/MachineCallbackBase.h"

#include "engine/core/Random.h"
#include "src/factory/CarPartController.h"
#include "src/factory/LevelDataManager.h"
#include "src/framework/OxMessageT.h"

void MachineCallbackBase::Awake() {
    machineProperty = GetComponent<MachineProperties>();
}

// The stored type counts from 0 and stations count from 1, so type 4 is station 5. A slot without
// MachineProperties reports 0, which is no station.
int MachineCallbackBase::Station() const {
    MachineProperties* p = machineProperty.Get();
    return p ? static_cast<int>(p->machineType) + 1 : 0;
}

void MachineCallbackBase::Update() {
    if (MachineProperties* p = machineProperty.Get()) FindTriggerPointWhenEnd(p->machineType);
}

void MachineCallbackBase::FindTriggerPointWhenEnd(MachineType station) {
    const int own = static_cast<int>(station) + 1;
    // Station 9 is the end of the line and leaves here, as does a value outside 1 to 8; type 0
    // becomes station 1 and goes on.
    if (own < 1 || own >= 9) return;
    LevelDataManager* registry = LevelDataManager::Existing();
    if (!registry) return;
    // The key is made once: a fresh string every frame of every station cost a heap call.
    if (findTriggerKey_.empty()) findTriggerKey_ = Transformation_M(TypeOfMessage::FindTriggerPoint);
    // The registry pointer is fetched afresh in each call and captured by value, so this class
    // keeps no pointer to it between updates.
    LookAhead(own, findTriggerKey_,
              [registry](const std::string& tag) { return registry->IsAllOccupied(tag); });
}

// Needs machineProperty from Awake. The key is built from DetailMachineType, which names the
// single slot, whereas machineType gives only the station.
void MachineCallbackBase::MachineK_Init_M() {
    MachineProperties* p = machineProperty.Get();
    if (!p) {
        LogOnce("noslot", "'" + name() + "': no MachineProperties; the slot takes no car bodies");
        return;
    }
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        Transformation_M(p->DetailMachineType),
        Oxbow::OxMessageT::MessageDelegateCar(this, &MachineCallbackBase::GetTarget_M),
        Oxbow::DelegeteType::SINGULAR);
}

// A body that arrives before End_M has run replaces the one held, and later clip events then act
// on the new one.
void MachineCallbackBase::GetTarget_M(gh::SceneObject* handed) {
    car = handed;
    KeepHome(handed);
}

// The slot's text is passed by address so that the shared FinishCar can work on this map's field,
// or by null pointer if there is no slot. The reset has to stay last, because the body is reached
// through car until then.
void MachineCallbackBase::End_M() {
    MachineBase* slot = machineBase.Get();
    FinishCar("End_M", Station(), slot ? &slot->machineIsOccupied : nullptr,
              [] { CarPartController::Instance().AddPartCount(); });
    car.Reset();
}

// Hides body child 1 while the slot shows its own part in its place; ShowOrHideTime2 takes that
// part away and shows children 1 and 2.
void Machine2_::ShowOrHideTime1() {
    ShowCarChildren("ShowOrHideTime1", {1}, false);
    ShowSlotPart("Bone008/Car_Prefab1", true);
}
void Machine2_::ShowOrHideTime2() {
    ShowSlotPart("G", false);
    ShowSlotPart("Bone008/Car_Prefab1", false);
    ShowCarChildren("ShowOrHideTime2", {1, 2}, true);
}
void Machine2_::ShowOrHideTime3() {
    ShowSlotPart("Bone008/Car_Prefab1 (1)", false);
    ShowCarChildren("ShowOrHideTime3", {1, 2}, true);
}
// The opposite of ShowOrHideTime3: one shows the slot's second part and hides children 1 and 2,
// the other reverses both. The space in "Car_Prefab1 (1)" is part of the path, unlike in the
// second map's "India_Prefab(1)".
void Machine2_::ShowOrHideTime4() {
    ShowSlotPart("Bone008/Car_Prefab1 (1)", true);
    ShowCarChildren("ShowOrHideTime4", {1, 2}, false);
}

// Moves children 1 and 2 from view on the body to the slot's part on Bone028; ShowOrHideTest2
// moves them back.
void Machine3_::ShowOrHideTest1() {
    ShowCarChildren("ShowOrHideTest1", {1, 2}, false);
    ShowSlotPart("Bone028/Car_Prefab1", true);
}
void Machine3_::ShowOrHideTest2() {
    ShowCarChildren("ShowOrHideTest2", {1, 2}, true);
    ShowSlotPart("Bone028/Car_Prefab1", false);
}
void Machine3_::ShowOrHide_M() {
    // The order matters: whitening after the part is shown could let its former colour be seen.
    // Child 3 stays white until Machine7_ gives it a material or a colour.
    WhitenCarChild("ShowOrHide_M", 3);
    ShowCarChildren("ShowOrHide_M", {3}, true);
}

void Machine4_::ShowOrHideTmp() {
    ShowSlotPart("G", false);
    ShowSlotPart("Bone026/Bone020", true);
}
void Machine4_::ShowOrHide_M() {
    ShowCarChildren("ShowOrHide_M", {4}, true);
    ShowSlotPart("Bone026/Bone020", false);
}

// The reverse of ShowOrHidetmp2 for Bone033: the slot's part goes as children 6 and 7 appear on
// the body.
void Machine5_::ShowOrHide_M() {
    ShowSlotPart("Bone033", false);
    ShowCarChildren("ShowOrHide_M", {6, 7}, true);
}
void Machine5_::ShowOrHidetmp() {
    ShowSlotPart("G_01", true);
}
void Machine5_::ShowOrHidetmp2() {
    ShowSlotPart("G_01", false);
    ShowSlotPart("Bone033", true);
}

// Children 5 and 8 are both whitened before either is shown. Together with child 3 from Machine3_
// they are the three parts that Machine7_::ChangeColor paints.
void Machine6_::ShowOrHide_M() {
    WhitenCarChild("ShowOrHide_M", 5);
    WhitenCarChild("ShowOrHide_M", 8);
    ShowSlotPart("Bone058", false);
    ShowCarChildren("ShowOrHide_M", {5, 8}, true);
}
void Machine6_::ShowOrHidetmp() {
    ShowSlotPart("G_01", true);
}
void Machine6_::ShowOrHidetmp2() {
    ShowSlotPart("G_01", false);
    ShowSlotPart("Bone058", true);
}

// Gives body child 3 a random material from the RandomMaterial list. With no list, or an empty
// one, it logs once and leaves the part as it is.
void Machine7_::RenderPart() {
    // Looks on the slot itself first and then among its children. A find is kept for later calls,
    // while a failed search is repeated the next time.
    if (!randomMaterial) {
        randomMaterial = GetComponent<RandomMaterial>();
        if (!randomMaterial) randomMaterial = GetComponentInChildren<RandomMaterial>(true);
    }
    RandomMaterial* list = randomMaterial.Get();
    if (!list || list->RenderMaterialList.empty()) {
        LogOnce("nomaterials",
                "'" + name() + "': the painting station has no body colours (RandomMaterial); skipped");
        return;
    }
    gh::MeshRenderer* r = CarChildRenderer("RenderPart", 3);
    // Stored before the null test, so a body without this renderer does not leave the previous
    // body's renderer in the field.
    meshRenderer_Part3 = r;
    if (!r) return;
    // The empty list was turned away above, so count is at least 1. The index must stay below it:
    // with 3 materials, 0, 1 and 2 are valid.
    const int count = static_cast<int>(list->RenderMaterialList.size());
    r->SetMaterial(list->RenderMaterialList[static_cast<std::size_t>(gh::Random::Range(0, count))]);
}

// Starts the two sprays under Bone088 and Bone089 and schedules the paint 1 second later.
// ChangeColor is named by a string, which has to follow if the method is renamed.
void Machine7_::ChangeParticleColor() {
    DrawSpray("Bone088/penqi", "Bone089/penqi", particleSystem_root, particleSystem_root2,
              particleSystem_effect1, particleSystem_effect2, tmpColor);
    Invoke("ChangeColor", 1.0f);
}

// The three renderers are stored for the described fields; PaintCarChildren works from the child
// numbers instead. Since this runs after a delay, car must not have been reset by End_M in the
// meantime.
void Machine7_::ChangeColor() {
    meshRenderer_Part3 = CarChildRenderer("ChangeColor", 3);
    meshRenderer_part5 = CarChildRenderer("ChangeColor", 5);
    meshRenderer_part8 = CarChildRenderer("ChangeColor", 8);
    PaintCarChildren({3, 5, 8}, tmpColor);
}

// SetParents_M and the two moves are described once here for the first map's stations, so the
// station classes list just what they add.
void MachineCallbackBase::Describe(gh::TypeBuilder<MachineCallbackBase>& t) {
    using M = MachineCallbackBase;
    t.Field("car", &M::car)
        .Field("machineBase", &M::machineBase)
        .Field("machineProperty", &M::machineProperty)
        .Method("GetTarget_M", &M::GetTarget_M)
        .Method("End_M", &M::End_M)
        .Method("SetParents_M", &M::SetParents_M)
        .Method("CarMoveX_M", &M::CarMoveX_M)
        .Method("CarMoveY_M", &M::CarMoveY_M);
}

void Machine1_::Describe(gh::TypeBuilder<Machine1_>& t) {
    t.Base<MachineCallbackBase>()
        .Method("Machine1_Init_M", &Machine1_::Machine1_Init_M)
        .Method("CarMove_M", &Machine1_::CarMove_M)
        .Method("ShuaQi_M", &Machine1_::ShuaQi_M)
        .Method("ShowOtherParts_M", &Machine1_::ShowOtherParts_M);
}

void Machine2_::Describe(gh::TypeBuilder<Machine2_>& t) {
    t.Base<MachineCallbackBase>()
        .Method("Machine2_Init_M", &Machine2_::Machine2_Init_M)
        .Method("CarMoveX_tmp", &Machine2_::CarMoveX_tmp)
        .Method("ShowOrHideTime1", &Machine2_::ShowOrHideTime1)
        .Method("ShowOrHideTime2", &Machine2_::ShowOrHideTime2)
        .Method("ShowOrHideTime3", &Machine2_::ShowOrHideTime3)
        .Method("ShowOrHideTime4", &Machine2_::ShowOrHideTime4);
}

// CheGaiZiMove_M is a move that Machine3_ has beyond the shared CarMoveX_M and CarMoveY_M.
void Machine3_::Describe(gh::TypeBuilder<Machine3_>& t) {
    t.Base<MachineCallbackBase>()
        .Method("Machine3_Init_M", &Machine3_::Machine3_Init_M)
        .Method("ShowOrHideTest1", &Machine3_::ShowOrHideTest1)
        .Method("ShowOrHideTest2", &Machine3_::ShowOrHideTest2)
        .Method("ShowOrHide_M", &Machine3_::ShowOrHide_M)
        .Method("CheGaiZiMove_M", &Machine3_::CheGaiZiMove_M);
}

void Machine4_::Describe(gh::TypeBuilder<Machine4_>& t) {
    t.Base<MachineCallbackBase>()
        .Method("Machine4_Init_M", &Machine4_::Machine4_Init_M)
        .Method("ShowOrHideTmp", &Machine4_::ShowOrHideTmp)
        .Method("ShowOrHide_M", &Machine4_::ShowOrHide_M);
}

// The method names recur in Machine6_ with other parts behind them, so a clip event depends on
// which station class sits on the slot.
void Machine5_::Describe(gh::TypeBuilder<Machine5_>& t) {
    t.Base<MachineCallbackBase>()
        .Method("Machine5_Init_M", &Machine5_::Machine5_Init_M)
        .Method("ShowOrHide_M", &Machine5_::ShowOrHide_M)
        .Method("ShowOrHidetmp", &Machine5_::ShowOrHidetmp)
        .Method("ShowOrHidetmp2", &Machine5_::ShowOrHidetmp2);
}

void Machine6_::Describe(gh::TypeBuilder<Machine6_>& t) {
    t.Base<MachineCallbackBase>()
        .Method("Machine6_Init_M", &Machine6_::Machine6_Init_M)
        .Method("ShowOrHide_M", &Machine6_::ShowOrHide_M)
        .Method("ShowOrHidetmp", &Machine6_::ShowOrHidetmp)
        .Method("ShowOrHidetmp2", &Machine6_::ShowOrHidetmp2);
}

// Describes the references that are filled while painting as well as tmpColor, which DrawSpray and
// PaintCarChildren both receive.
void Machine7_::Describe(gh::TypeBuilder<Machine7_>& t) {
    t.Base<MachineCallbackBase>()
        .Field("randomMaterial", &Machine7_::randomMaterial)
        .Field("meshRenderer_Part3", &Machine7_::meshRenderer_Part3)
        .Field("meshRenderer_part5", &Machine7_::meshRenderer_part5)
        .Field("meshRenderer_part8", &Machine7_::meshRenderer_part8)
        .Field("particleSystem_effect1", &Machine7_::particleSystem_effect1)
        .Field("particleSystem_effect2", &Machine7_::particleSystem_effect2)
        .Field("particleSystem_root", &Machine7_::particleSystem_root)
        .Field("particleSystem_root2", &Machine7_::particleSystem_root2)
        .Field("tmpColor", &Machine7_::tmpColor)
        .Method("Machine7_Init_M", &Machine7_::Machine7_Init_M)
        .Method("RenderPart", &Machine7_::RenderPart)
        .Method("ChangeParticleColor", &Machine7_::ChangeParticleColor)
        .Method("ChangeColor", &Machine7_::ChangeColor);
}

// Stations 8 and 9 add only their set-up method; what else their clips call by name comes from the
// base description.
void Machine8_::Describe(gh::TypeBuilder<Machine8_>& t) {
    t.Base<MachineCallbackBase>().Method("Machine8_Init_M", &Machine8_::Machine8_Init_M);
}

void Machine9_::Describe(gh::TypeBuilder<Machine9_>& t) {
    t.Base<MachineCallbackBase>().Method("Machine9_Init_M", &Machine9_::Machine9_Init_M);
}
