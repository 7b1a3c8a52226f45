/*
 * Carries a car body through a second-map station. MachineK_Init registers GetTarget under the
 * slot's key, GetTarget keeps the body that arrives, the clip events move it and switch parts of
 * the body and the slot, and End finishes it and lets it go. Update runs the look-ahead alongside
 * this. Awake has to come before the rest, because both the station number and the key are read
 * from the MachineRelation it finds.
 */
#include "src/factory/stations/MachineCallBack.h"

#include "src/factory/BuildingDataManager.h"
#include "src/factory/CarPartManager.h"
#include "src/framework/OxMessageT.h"

// Only machineRelation is looked up here. indiaMachineBase is not, and End allows for it being
// null.
void MachineCallBack::Awake() {
    machineRelation = GetComponent<MachineRelation>();
}

// Turns the zero-based enumeration value into a station number, so value 0 gives 1 and value 8
// gives 9. The result 0 is left free to mean that there is no MachineRelation.
int MachineCallBack::Station() const {
    MachineRelation* r = machineRelation.Get();
    return r ? static_cast<int>(r->machineType_) + 1 : 0;
}

void MachineCallBack::Update() {
    if (MachineRelation* r = machineRelation.Get()) IndiaFindTriggerPointWhenEnd(r->machineType_);
}

void MachineCallBack::IndiaFindTriggerPointWhenEnd(TypeOfIndiaMachine station) {
    const int own = static_cast<int>(station) + 1;
    // Only stations 1 to 8 look ahead, since 9 has no station after it: value 7 gives 8 and
    // passes, value 8 gives 9 and returns.
    if (own < 1 || own >= 9) return;
    // Without a registry this call is skipped, and the next Update tries again.
    BuildingDataManager* registry = BuildingDataManager::Existing();
    if (!registry) return;
    // The key is made once: a fresh string every frame of every station cost a heap call.
    if (findTriggerKey_.empty()) findTriggerKey_ = Transformation(IndiaTypeOfMessage::IndiaFindTriggerPoint);
    // The occupancy test goes in as a function, which lets the shared look-ahead work with either
    // map's registry; the first map passes IsAllOccupied of LevelDataManager instead.
    LookAhead(own, findTriggerKey_,
              [registry](const std::string& tag) { return registry->IsAllOccupiedState(tag); });
}

// The key comes from DetailOfIndiaMachine and not from machineType_, so the slots of one station
// can each be addressed separately. Without a MachineRelation nothing is registered and the reason
// is logged once.
void MachineCallBack::MachineK_Init() {
    MachineRelation* r = machineRelation.Get();
    if (!r) {
        LogOnce("noslot", "'" + name() + "': no MachineRelation; the slot takes no car bodies");
        return;
    }
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        Transformation(r->DetailOfIndiaMachine),
        Oxbow::OxMessageT::MessageDelegateCar(this, &MachineCallBack::GetTarget),
        Oxbow::DelegeteType::SINGULAR);
}

// The body is stored before KeepHome runs, so HandedCar already returns it. From here until End
// the clip events work on this body.
void MachineCallBack::GetTarget(gh::SceneObject* handed) {
    India_car = handed;
    KeepHome(handed);
}

// FinishCar is given the address of this map's occupancy text, because the base's
// machineIsOccupied is a different field. The callback adds to this map's part counter. India_car
// is cleared last, since HandedCar reads it and would return null from then on.
void MachineCallBack::End() {
    IndiaMachineBase* slot = indiaMachineBase.Get();
    FinishCar("End", Station(), slot ? &slot->machineIsOccupiedState : nullptr,
              [] { CarPartManager::Instance().AddCountPart(); });
    India_car.Reset();
}

// The parts are swapped in steps. Time1 hides body child 1 and shows India_Prefab on the slot,
// Time2 replaces that with India_Prefab(1) and hides G, and Time3 hides the slot's part and shows
// body children 1 and 2. Each step hides what the one before it showed, so a skipped event leaves
// a part visible twice or not at all.
void IndiaMachine2_::ShowOrHideTime1() {
    ShowCarChildren("ShowOrHideTime1", {1}, false);
    ShowSlotPart("Bone008/India_Prefab", true);
}
void IndiaMachine2_::ShowOrHideTime2() {
    ShowSlotPart("G", false);
    ShowSlotPart("Bone008/India_Prefab", false);
    ShowSlotPart("Bone008/India_Prefab(1)", true);
}
void IndiaMachine2_::ShowOrHideTime3() {
    ShowSlotPart("Bone008/India_Prefab(1)", false);
    ShowCarChildren("ShowOrHideTime3", {1, 2}, true);
}

// Swaps G for the part on Bone026; ShowOrHide_M swaps them back as it shows child 3 on the body.
void IndiaMachine3_::ShowOrHideTmp() {
    ShowSlotPart("G", false);
    ShowSlotPart("Bone026/Bone020", true);
}
void IndiaMachine3_::ShowOrHide_M() {
    ShowCarChildren("ShowOrHide_M", {3}, true);
    ShowSlotPart("Bone026/Bone020", false);
    ShowSlotPart("G", true);
}

// Opens a pair that ShowOrHideTest2 closes: while the slot shows its own Car_Prefab1, body
// children 1 and 2 are hidden, so the same parts are not seen in both places.
void IndiaMachine4_::ShowOrHideTest1() {
    ShowCarChildren("ShowOrHideTest1", {1, 2}, false);
    ShowSlotPart("Bone028/Car_Prefab1", true);
}
void IndiaMachine4_::ShowOrHideTest2() {
    ShowCarChildren("ShowOrHideTest2", {1, 2}, true);
    ShowSlotPart("Bone028/Car_Prefab1", false);
}
void IndiaMachine4_::ShowOrHide_M() {
    // Whitened before it is shown, so child 4 does not appear in an earlier colour first. It is
    // the same child that IndiaMachine7_ paints.
    WhitenCarChild("ShowOrHide_M", 4);
    ShowCarChildren("ShowOrHide_M", {4}, true);
}

// Hands the part over from slot to body. ShowOrHidetmp2 has shown Bone033 in place of G_01 and
// G_02; this hides it and shows children 5 and 6, and ShowOrHidetmp7 brings both G parts back.
void IndiaMachine5_::ShowOrHide_M() {
    ShowSlotPart("Bone033", false);
    ShowCarChildren("ShowOrHide_M", {5, 6}, true);
}
void IndiaMachine5_::ShowOrHidetmp2() {
    ShowSlotPart("Bone033", true);
    ShowSlotPart("G_01", false);
    ShowSlotPart("G_02", false);
}
void IndiaMachine5_::ShowOrHidetmp7() {
    ShowSlotPart("G_01", true);
    ShowSlotPart("G_02", true);
}

// Works as in IndiaMachine5_, with Bone058 and children 7 to 9. ShowTmpSixth may have shown child
// 7 already, in which case it simply stays visible.
void IndiaMachine6_::ShowOrHide_M() {
    ShowSlotPart("Bone058", false);
    ShowCarChildren("ShowOrHide_M", {7, 8, 9}, true);
}
void IndiaMachine6_::ShowOrHidetmp2() {
    ShowSlotPart("G_01", false);
    ShowSlotPart("G_02", false);
    ShowSlotPart("Bone058", true);
}
void IndiaMachine6_::ShowOrHidetmp7() {
    ShowSlotPart("G_01", true);
    ShowSlotPart("G_02", true);
}

void IndiaMachine7_::ChangeParticleColor() {
    DrawSpray("FX/penqi", "FX/penqi (1)", particleSystem_root, particleSystem_root2, particleSystem_effect1,
              particleSystem_effect2, tmpColor);
    // The method is named by a string, so renaming ChangeColor means changing it here and in
    // ChangeColorTmp too. The delay of 1 second puts the paint after the start of the spray.
    Invoke("ChangeColor", 1.0f);
}

// Runs a second after it was asked for and looks the renderer up only then. The body must still be
// in India_car at that point, so End has to come later than this call.
void IndiaMachine7_::ChangeColor() {
    meshRenderer_Part4 = CarChildRenderer("ChangeColor", 4);
    PaintCarChildren({4}, tmpColor);
}

// Holds what the stations have in common. MachineK_Init is left out because each station describes
// its own numbered method that forwards to it.
void MachineCallBack::Describe(gh::TypeBuilder<MachineCallBack>& t) {
    t.Field("India_car", &MachineCallBack::India_car)
        .Field("indiaMachineBase", &MachineCallBack::indiaMachineBase)
        .Field("machineRelation", &MachineCallBack::machineRelation)
        .Method("GetTarget", &MachineCallBack::GetTarget)
        .Method("End", &MachineCallBack::End);
}

void IndiaMachine1_::Describe(gh::TypeBuilder<IndiaMachine1_>& t) {
    using M = IndiaMachine1_;
    t.Base<MachineCallBack>()
        .Method("Machine1_Init", &M::Machine1_Init)
        .Method("CarMoveX", &M::CarMoveX)
        .Method("ShowOtherParts", &M::ShowOtherParts);
}

void IndiaMachine2_::Describe(gh::TypeBuilder<IndiaMachine2_>& t) {
    using M = IndiaMachine2_;
    t.Base<MachineCallBack>()
        .Method("Machine2_Init", &M::Machine2_Init)
        .Method("CarMoveX", &M::CarMoveX)
        .Method("CarMoveY", &M::CarMoveY)
        .Method("ShowOtherPartsTmp", &M::ShowOtherPartsTmp)
        .Method("ShowOrHideTime1", &M::ShowOrHideTime1)
        .Method("ShowOrHideTime2", &M::ShowOrHideTime2)
        .Method("ShowOrHideTime3", &M::ShowOrHideTime3)
        .Method("ShowOrHideTime4", &M::ShowOrHideTime4);
}

// These strings are matched as written, and carMoveZ starts with a small letter here, unlike
// CarMoveX and CarMoveY.
void IndiaMachine3_::Describe(gh::TypeBuilder<IndiaMachine3_>& t) {
    using M = IndiaMachine3_;
    t.Base<MachineCallBack>()
        .Method("Machine3_Init", &M::Machine3_Init)
        .Method("CarMoveX", &M::CarMoveX)
        .Method("CarMoveY", &M::CarMoveY)
        .Method("carMoveZ", &M::carMoveZ)
        .Method("ShowOrHideTmp", &M::ShowOrHideTmp)
        .Method("ShowOrHide_M", &M::ShowOrHide_M);
}

void IndiaMachine4_::Describe(gh::TypeBuilder<IndiaMachine4_>& t) {
    using M = IndiaMachine4_;
    t.Base<MachineCallBack>()
        .Method("Machine4_Init", &M::Machine4_Init)
        .Method("CarMoveX", &M::CarMoveX)
        .Method("CarMoveY", &M::CarMoveY)
        .Method("ShowOrHideTest1", &M::ShowOrHideTest1)
        .Method("ShowOrHideTest2", &M::ShowOrHideTest2)
        .Method("ShowOrHide_M", &M::ShowOrHide_M);
}

void IndiaMachine5_::Describe(gh::TypeBuilder<IndiaMachine5_>& t) {
    using M = IndiaMachine5_;
    t.Base<MachineCallBack>()
        .Method("Machine5_Init", &M::Machine5_Init)
        .Method("CarMoveX", &M::CarMoveX)
        .Method("CarMoveZ", &M::CarMoveZ)
        .Method("CarMoveY", &M::CarMoveY)
        .Method("ShowTmp", &M::ShowTmp)
        .Method("ShowOrHide_M", &M::ShowOrHide_M)
        .Method("ShowOrHidetmp", &M::ShowOrHidetmp)
        .Method("ShowOrHidetmp2", &M::ShowOrHidetmp2)
        .Method("ShowOrHidetmp7", &M::ShowOrHidetmp7);
}

void IndiaMachine6_::Describe(gh::TypeBuilder<IndiaMachine6_>& t) {
    using M = IndiaMachine6_;
    t.Base<MachineCallBack>()
        .Method("Machine6_Init", &M::Machine6_Init)
        .Method("CarMoveX", &M::CarMoveX)
        .Method("CarMoveY", &M::CarMoveY)
        .Method("ShowOrHide_M", &M::ShowOrHide_M)
        .Method("ShowTmpSixth", &M::ShowTmpSixth)
        .Method("ShowOrHidetmp", &M::ShowOrHidetmp)
        .Method("ShowOrHidetmp2", &M::ShowOrHidetmp2)
        .Method("ShowOrHidetmp7", &M::ShowOrHidetmp7);
}

// The spray and colour fields are described along with the methods, so they can be reached by name
// as well.
void IndiaMachine7_::Describe(gh::TypeBuilder<IndiaMachine7_>& t) {
    using M = IndiaMachine7_;
    t.Base<MachineCallBack>()
        .Field("meshRenderer_Part4", &M::meshRenderer_Part4)
        .Field("particleSystem_effect1", &M::particleSystem_effect1)
        .Field("particleSystem_effect2", &M::particleSystem_effect2)
        .Field("particleSystem_root", &M::particleSystem_root)
        .Field("particleSystem_root2", &M::particleSystem_root2)
        .Field("tmpColor", &M::tmpColor)
        .Method("Machine7_Init", &M::Machine7_Init)
        .Method("CarMoveX", &M::CarMoveX)
        .Method("CarMoveY", &M::CarMoveY)
        .Method("CarMoveZ", &M::CarMoveZ)
        .Method("ChangeParticleColor", &M::ChangeParticleColor)
        .Method("ChangeColorTmp", &M::ChangeColorTmp)
        .Method("ChangeColor", &M::ChangeColor);
}

// Stations 8 and 9 describe nothing but set-up and moves; they switch no parts.
void IndiaMachine8_::Describe(gh::TypeBuilder<IndiaMachine8_>& t) {
    using M = IndiaMachine8_;
    t.Base<MachineCallBack>()
        .Method("Machine8_Init", &M::Machine8_Init)
        .Method("CarMoveX", &M::CarMoveX)
        .Method("CarMoveY", &M::CarMoveY);
}

void IndiaMachine9_::Describe(gh::TypeBuilder<IndiaMachine9_>& t) {
    using M = IndiaMachine9_;
    t.Base<MachineCallBack>()
        .Method("Machine9_Init", &M::Machine9_Init)
        .Method("CarMoveX", &M::CarMoveX)
        .Method("CarMoveY", &M::CarMoveY);
}
