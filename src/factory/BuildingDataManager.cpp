#include "src/factory/BuildingDataManager.h"

#include "engine/core/Log.h"
#include "src/factory/CarPartManager.h"
#include "src/factory/IndiaEntranceManager.h"
#include "src/factory/stations/IndiaMachineBase.h"
#include "src/factory/stations/MachineCallBack.h"
#include "src/framework/TypeOfIndiaMachine.h"

namespace {

KindValueNames Numbered(std::string enumeration, std::string prefix, int last) {
    return {std::move(enumeration), {}, std::move(prefix), 1, last};
}
KindValueNames PlusPair(std::string enumeration, std::string name) {
    return {std::move(enumeration), {name}, name, 1, 1};
}

template <class Script>
void SetUpWith(gh::SceneObject& machine, const std::string& clip, void (Script::*init)(),
               TypeOfIndiaMachine station) {
    IndiaMachineBase* base = machine.AddComponent<IndiaMachineBase>();
    base->InitIndiaMachine(clip);
    Script* script = machine.AddComponent<Script>();
    script->indiaMachineBase = base;
    (script->*init)();
    if (MachineRelation* r = machine.GetComponent<MachineRelation>())
        r->machineType_ = station;
    else
        gh::Log::Warning("BuildingDataManager: station machine '" + machine.name +
                         "' has no MachineRelation");
}

}  // namespace

BuildingDataManager::BuildingDataManager() {
    RegistryRules& r = registry_.rules;
    r.owner = "BuildingDataManager";
    r.findKey = "IndiaFindTriggerPoint";
    r.triggerKey = "IndiatGetTriggerPoint";
    r.appointKey = "IndiaAppointMachine";
    r.levelNotInt = "------------>>>level is not int";
    r.levelNotIntIsError = false;
    r.parseMachine = [](std::string_view text) -> std::optional<int> {
        if (auto t = gh::EnumInfo<TypeOfIndiaMachine>::Parse(text)) return static_cast<int>(*t);
        return std::nullopt;
    };
    r.machineName = [](int station) {
        return std::string(gh::EnumInfo<TypeOfIndiaMachine>::Name(static_cast<TypeOfIndiaMachine>(station)));
    };
    r.stationOf = [](gh::SceneObject& m) {
        MachineRelation* p = m.GetComponent<MachineRelation>();
        return p ? static_cast<int>(p->machineType_) : -1;
    };
    r.isFree = [](gh::SceneObject& m) {
        IndiaMachineBase* b = m.GetComponent<IndiaMachineBase>();
        return b && b->machineIsOccupiedState == kSlotFree;
    };
    r.grantCar = [] { CarPartManager::Instance().AddCountPart(); };

    registry_.machines = BuildKind("MachineStateDic", "CreateNewMachineType", KindRule::Reveal,
                                   {"TypeOfIndiaMachine", {}, "", 1, 0}, {"CreateNew"});
    using K = KindRule;
    registry_.kinds = {
        {"ParkAreaOpenParkingDic",
         "OpenParkAreaParking",
         K::Reveal,
         Numbered("ParkAreaOpenParkingType", "ParkOpen", 2),
         {"CreateNewParkOpen", "ParkAreaOpenParking"}},
        {"ParkAreaCloseTreeDic",
         "CloseParkAreaTree",
         K::Hide,
         Numbered("ParkAreaCloseTreeType", "Parking", 4),
         {"CreateNewParkArea"}},
        {"EntrancePropStateDic",
         "UnlockEntranceProp",
         K::Hide,
         {"EntrancePropUnlockType", {"Entrance"}, "", 1, 0},
         {"CreateNewEntrance"}},
        {"IndiaLoungeFirstStateDic",
         "UnlockIndiaLoungeFirst",
         K::Reveal,
         Numbered("IndiaLoungeFirstType", "LFBox", 5),
         {"CreateNewLoungeFirst"}},
        {"IndiaLoungeSecondStateDic",
         "UnlockIndiaLoungeSecond",
         K::Reveal,
         Numbered("IndiaLoungeSecondType", "LSBox", 5),
         {"CreateNewLoungeSecond"}},
        {"IndiaLoungeThirdStateDic",
         "UnlockIndiaLoungeThird",
         K::Reveal,
         Numbered("IndiaLoungeThirdType", "LTBox", 5),
         {"CreateNewLoungeThird"}},
        {"IndiaLoungeFourthStateDic",
         "UnlockIndiaLoungeFourth",
         K::Reveal,
         Numbered("IndiaLoungeFourthType", "ILFBox", 5),
         {"CreateNewLoungeFourth"}},
        {"IndiaFirstLoungePlusBuildStateDic",
         "UnlockPlusFirstLounge",
         K::Hide,
         PlusPair("IndiaFirstLoungePlusType", "firstLoungePlus"),
         {"UnlockFirstLoungePlus"}},
        {"IndiaSecondLoungePlusBuildStateDic",
         "UnlockPlusSecondLounge",
         K::Hide,
         PlusPair("IndiaSecondLoungePlusType", "secondLoungePlus"),
         {"UnlockSecondLoungePlus"}},
        {"IndiaThirdLoungePlusBuildStateDic",
         "UnlockIndiaThirdLoungePlus",
         K::Hide,
         PlusPair("IndiaThirdLoungePlusType", "thirdLoungePlus"),
         {"UnlockThirdLoungePlus"}},
        {"IndiaFourthLoungePlusBuildStateDic",
         "UnlockIndiaFourthLoungePlus",
         K::Hide,
         PlusPair("IndiaFourthLoungePlusType", "fourthLoungePlus"),
         {"UnlockFourthLoungePlus"}},
    };
}

const std::vector<std::string>& BuildingDataManager::HandlerKeys() {
    static const std::vector<std::string> keys = {
        "IndiaFindTriggerPoint",
        "CreateNewParkArea",
        "switchLevel",
        "CreateNew",
        "CreateNewParkOpen",
        "ParkAreaOpenParking",
        "CreateNewEntrance",
        "CreateNewLoungeFirst",
        "CreateNewLoungeSecond",
        "CreateNewLoungeThird",
        "CreateNewLoungeFourth",
        "UnlockFirstLoungePlus",
        "UnlockSecondLoungePlus",
        "UnlockThirdLoungePlus",
        "UnlockFourthLoungePlus",
    };
    return keys;
}

void BuildingDataManager::BuildingDataManagerInit() {
    IndiaEntranceManager* setUp = IndiaEntranceManager::Existing();
    if (!setUp) {
        gh::Log::Error(
            "BuildingDataManager: no IndiaEntranceManager in the scene; the second map cannot start");
        return;
    }
    BuildingDataManagerInit(*setUp);
}

void BuildingDataManager::BuildingDataManagerInit(IndiaEntranceManager& setUp) {
    // A second start-up on the same bus would act twice on every message: it changes nothing.
    if (!registry_.RegisterHandlers(
            *this, HandlerKeys(),
            [this](const std::string& key, const std::string& text) { Receive(key, text); }))
        return;
    gh::SceneObject* levels = gh::SceneObject::FindWithTag("All_L");
    gh::SceneObject* path = gh::SceneObject::FindWithTag("AllMovePoint");
    indiaLevelRoot = levels ? levels->transform() : nullptr;
    indiaLevelPointRoot = path ? path->transform() : nullptr;
    registry_.TakeStages(indiaLevelRoot.Get());
    std::array<const std::vector<gh::Ref<gh::Transform>>*, BuildRegistry::kLevels> lists{};
    for (int k = 1; k <= BuildRegistry::kLevels; ++k)
        lists[static_cast<std::size_t>(k - 1)] = setUp.LevelPoints(k);
    registry_.TakePoints(lists);
    const std::size_t before = registry_.machines.size();
    registry_.SeedMachines(setUp.allIndiaMachine, "allIndiaMachine");
    for (std::size_t i = before; i < registry_.machines.size(); ++i)
        if (gh::SceneObject* m = registry_.machines.ObjectAt(i)) SetUpStation(*m);
    auto seed = [this](std::string_view kind, const TransformList& list) {
        registry_.Kind(kind)->Seed(list);
    };
    seed("ParkAreaCloseTreeDic", setUp.allParkAreaTreeList);
    seed("ParkAreaOpenParkingDic", setUp.allarkAreaParkingList);
    seed("EntrancePropStateDic", setUp.allEntrancePropsList);
    seed("IndiaLoungeFirstStateDic", setUp.allIndiaLoungeFirstList);
    seed("IndiaLoungeSecondStateDic", setUp.allIndiaLoungeSecondList);
    seed("IndiaLoungeThirdStateDic", setUp.allIndiaLoungeThirdList);
    seed("IndiaLoungeFourthStateDic", setUp.allIndiaLoungeFourthList);
    seed("IndiaFirstLoungePlusBuildStateDic", setUp.allIndiaFirstLoungePlusList);
    seed("IndiaSecondLoungePlusBuildStateDic", setUp.allIndiaSecondLoungePlusList);
    seed("IndiaThirdLoungePlusBuildStateDic", setUp.allIndiaThirdLoungePlusList);
    seed("IndiaFourthLoungePlusBuildStateDic", setUp.allIndiaFourthLoungePlusList);
    LevelManager("1");
    for (std::string_view kind :
         {"ParkAreaCloseTreeDic", "ParkAreaOpenParkingDic", "EntrancePropStateDic",
          "IndiaLoungeFirstStateDic", "IndiaLoungeSecondStateDic", "IndiaLoungeThirdStateDic",
          "IndiaLoungeFourthStateDic", "IndiaFirstLoungePlusBuildStateDic",
          "IndiaSecondLoungePlusBuildStateDic", "IndiaThirdLoungePlusBuildStateDic",
          "IndiaFourthLoungePlusBuildStateDic"}) {
        BuildKind* k = registry_.Kind(kind);
        registry_.HandleKind(*k, k->values.FirstName());
    }
    gh::Log::Info("BuildingDataManager: the second map's registry started");
}

void BuildingDataManager::SetUpStation(gh::SceneObject& machine) {
    const std::string& tag = machine.tag;
    using T = TypeOfIndiaMachine;
    if (tag == "machine1")
        SetUpWith<IndiaMachine1_>(machine, "india_MachineFinal_1", &IndiaMachine1_::Machine1_Init,
                                  T::Machine1);
    else if (tag == "machine2")
        SetUpWith<IndiaMachine2_>(machine, "India_MachineFinal2", &IndiaMachine2_::Machine2_Init,
                                  T::Machine2);
    else if (tag == "machine3")
        SetUpWith<IndiaMachine3_>(machine, "india_Machine3_Final_Change", &IndiaMachine3_::Machine3_Init,
                                  T::Machine3);
    else if (tag == "machine4")
        SetUpWith<IndiaMachine4_>(machine, "india_Machine4_Final_Change", &IndiaMachine4_::Machine4_Init,
                                  T::Machine4);
    else if (tag == "machine5")
        SetUpWith<IndiaMachine5_>(machine, "india_Machine5_Change_Final", &IndiaMachine5_::Machine5_Init,
                                  T::Machine5);
    else if (tag == "machine6")
        SetUpWith<IndiaMachine6_>(machine, "india_Machine6_Final", &IndiaMachine6_::Machine6_Init,
                                  T::Machine6);
    else if (tag == "machine7")
        SetUpWith<IndiaMachine7_>(machine, "india_Machine7_Final", &IndiaMachine7_::Machine7_Init,
                                  T::Machine7);
    else if (tag == "machine8")
        SetUpWith<IndiaMachine8_>(machine, "india_Machine8_Final", &IndiaMachine8_::Machine8_Init,
                                  T::Machine8);
    else if (tag == "machine9")
        SetUpWith<IndiaMachine9_>(machine, "india_Machine9_Final", &IndiaMachine9_::Machine9_Init,
                                  T::Machine9);
    else
        gh::Log::Warning("BuildingDataManager: station machine '" + machine.name + "' has the tag \"" + tag +
                         "\", none of machine1 .. machine9; it gets no station");
}

void BuildingDataManager::Receive(const std::string& key, const std::string& text) {
    if (key == "switchLevel") return LevelManager(text);
    if (key == "CreateNew") return CreateNewMachineType(text);
    if (key == "IndiaFindTriggerPoint") return SearchIndiaUsefulMachine(text);
    if (BuildKind* kind = registry_.KindForKey(key)) registry_.HandleKind(*kind, text);
}

void BuildingDataManager::LevelManager(const std::string& level) {
    registry_.SwitchLevel(level);
}
void BuildingDataManager::CreateNewMachineType(const std::string& machineType) {
    registry_.CreateMachine(machineType);
}
void BuildingDataManager::CheckMachineState(const std::string& machineTag) {
    registry_.Search(machineTag);
}
bool BuildingDataManager::IsAllOccupiedState(const std::string& tag) {
    return registry_.IsAllOccupied(tag);
}

void BuildingDataManager::DestroyBuildingDataManager() {
    if (BuildingDataManager* live = Existing()) gh::Object::Destroy(live->gameObject());
}

void BuildingDataManager::Describe(gh::TypeBuilder<BuildingDataManager>& t) {
    t.Field("indiaLevelRoot", &BuildingDataManager::indiaLevelRoot)
        .Field("indiaLevelPointRoot", &BuildingDataManager::indiaLevelPointRoot)
        .Method("BuildingDataManagerInit",
                static_cast<void (BuildingDataManager::*)()>(&BuildingDataManager::BuildingDataManagerInit))
        .Method("LevelManager", &BuildingDataManager::LevelManager)
        .Method("CreateNewMachineType", &BuildingDataManager::CreateNewMachineType)
        .Method("SearchIndiaUsefulMachine", &BuildingDataManager::SearchIndiaUsefulMachine)
        .Method("CheckMachineState", &BuildingDataManager::CheckMachineState);
}
