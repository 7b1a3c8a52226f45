#include "src/factory/LevelDataManager.h"

#include "engine/core/Log.h"
#include "src/factory/CarPartController.h"
#include "src/factory/EntranceManager.h"
#include "src/factory/stations/MachineCallbackBase.h"
#include "src/factory/stations/MachineStations.h"
#include "src/framework/MachineType.h"

namespace {

KindValueNames Numbered(std::string enumeration, std::string prefix, int last) {
    return {std::move(enumeration), {}, std::move(prefix), 1, last};
}
KindValueNames PlusPair(std::string enumeration, std::string name) {
    return {std::move(enumeration), {name}, name, 1, 1};
}

// One station of the set-up table: its component, its script and the script's initialiser.
template <class Station, class Script>
void SetUpWith(gh::SceneObject& machine, const std::string& clip, void (Script::*init)(),
               MachineType station) {
    Station* base = machine.AddComponent<Station>();
    base->Init(clip);
    Script* script = machine.AddComponent<Script>();
    script->machineBase = base;
    (script->*init)();
    if (MachineProperties* p = machine.GetComponent<MachineProperties>())
        p->machineType = station;
    else
        gh::Log::Warning("LevelDataManager: station machine '" + machine.name + "' has no MachineProperties");
}

}  // namespace

LevelDataManager::LevelDataManager() {
    RegistryRules& r = registry_.rules;
    r.owner = "LevelDataManager";
    r.findKey = "FindTriggerPoint";
    r.triggerKey = "GetTriggerPoint";
    r.appointKey = "AppointMachine";
    r.levelNotInt = "level is not int";
    r.levelNotIntIsError = true;
    r.parseMachine = [](std::string_view text) -> std::optional<int> {
        if (auto t = gh::EnumInfo<MachineType>::Parse(text)) return static_cast<int>(*t);
        return std::nullopt;
    };
    r.machineName = [](int station) {
        return std::string(gh::EnumInfo<MachineType>::Name(static_cast<MachineType>(station)));
    };
    r.stationOf = [](gh::SceneObject& m) {
        MachineProperties* p = m.GetComponent<MachineProperties>();
        return p ? static_cast<int>(p->machineType) : -1;
    };
    r.isFree = [](gh::SceneObject& m) {
        MachineBase* b = m.GetComponent<MachineBase>();
        return b && b->machineIsOccupied == kSlotFree;
    };
    r.grantCar = [] { CarPartController::Instance().AddPartCount(); };
    r.countMachine = [this](int station) { ++areaCount_[static_cast<std::size_t>(station)]; };

    registry_.machines = BuildKind("machineStateDic", "CreateNewEquipType_M", KindRule::Reveal,
                                   {"MachineType", {}, "", 1, 0}, {"CreateNew"});
    using K = KindRule;
    registry_.kinds = {
        {"WardrobeStateDic",
         "CreateNewWardrobe_M",
         K::Reveal,
         Numbered("WardrobeType", "Wardrobe", 30),
         {"CreateNewWardrobe"}},
        {"LoungeFirstStateDic",
         "CreateNewLoungeFirst",
         K::Reveal,
         Numbered("LoungeFirstType", "LFBox", 10),
         {"CreateNewLoungeFirst"}},
        {"LoungeSecondStateDic",
         "CreateNewLoungeSecond",
         K::Reveal,
         Numbered("LoungeSecondType", "LSBox", 10),
         {"CreateNewLoungeSecond"}},
        {"LoungeThirdStateDic",
         "CreateNewLoungeThird",
         K::Reveal,
         Numbered("LoungeThirdType", "LTBox", 10),
         {"CreateNewLoungeThird"}},
        {"ParkOpenStateDic",
         "CreateNewParkOpen",
         K::Reveal,
         Numbered("ParkOpenType", "ParkOpen", 2),
         {"CreateNewParkOpen"}},
        {"ParkAreaStateDic",
         "CreateNewParkArea",
         K::Hide,
         Numbered("ParkAreaType", "Parking", 4),
         {"CreateNewParkArea"}},
        {"firstFPlusStateDic",
         "NewUnlockFirstPlus",
         K::Hide,
         PlusPair("FirstFPlusType", "firstFPlus"),
         {"UnlockFirstFPlus"}},
        {"FirstLoungePlusStateDic",
         "NewUnlockFirstLoungePlus",
         K::Hide,
         PlusPair("FirstLoungePlusType", "firstLoungePlus"),
         {"UnlockFirstLoungePlus"}},
        {"SecondLoungePlusStateDic",
         "NewUnlockSecondLoungePlus",
         K::Hide,
         PlusPair("SecondLoungePlusType", "secondLoungePlus"),
         {"UnlockSecondLoungePlus"}},
        {"ThirdLoungePlusStateDic",
         "NewUnlockThirdLoungePlus",
         K::Hide,
         PlusPair("ThirdLoungePlusType", "thirdLoungePlus"),
         {"UnlockThirdLoungePlus"}},
        {"secondFPlusStateDic",
         "NewUnlockSecondPlus",
         K::Hide,
         PlusPair("SecondPlusType", "secondPlus"),
         {"UnlockSecondFPlus"}},
        {"FFRoomStateDic",
         "CreateNewFFRoomApparatus",
         K::Reveal,
         Numbered("FFRoomApparatusType", "FFRoomApparatus", 10),
         {"CreateNewFFApparatus"}},
        {"SFRoomStateDic",
         "CreateNewSFRoomApparatus",
         K::Reveal,
         Numbered("SFRoomApparatusType", "SFRoomApparatus", 10),
         {"CreateNewSFApparatus"}},
        {"EntranceStateDic",
         "CreateNewEntrance_M",
         K::Hide,
         {"EntranceType", {"Entrance"}, "", 1, 0},
         {"CreateNewEntrance"}},
    };
}

const std::vector<std::string>& LevelDataManager::HandlerKeys() {
    static const std::vector<std::string> keys = {
        "UnlockThirdLoungePlus", "UnlockSecondLoungePlus", "UnlockFirstLoungePlus", "UnlockSecondFPlus",
        "UnlockFirstFPlus",      "CreateNewParkOpen",      "CreateNewFFApparatus",  "CreateNewSFApparatus",
        "CreateNewParkArea",     "CreateNewLoungeThird",   "CreateNewLoungeSecond", "CreateNewLoungeFirst",
        "CreateNewEntrance",     "CreateNewWardrobe",      "switchLevel",           "CreateNew",
        "FindTriggerPoint",
    };
    return keys;
}

void LevelDataManager::LevelDataManagerInit_M() {
    EntranceManager* setUp = EntranceManager::Existing();
    if (!setUp) {
        gh::Log::Error("LevelDataManager: no EntranceManager in the scene; the first map cannot start");
        return;
    }
    LevelDataManagerInit_M(*setUp);
}

void LevelDataManager::LevelDataManagerInit_M(EntranceManager& setUp) {
    // 1. Handlers (once per bus).
    // A second start-up on the same bus would act twice on every message: it changes nothing.
    if (!registry_.RegisterHandlers(
            *this, HandlerKeys(),
            [this](const std::string& key, const std::string& text) { Receive(key, text); }))
        return;
    // 2-4. Stages and move points.
    gh::SceneObject* levels = gh::SceneObject::FindWithTag("All_L");
    gh::SceneObject* path = gh::SceneObject::FindWithTag("AllMovePoint");
    levelRoot = levels ? levels->transform() : nullptr;
    pointRoot = path ? path->transform() : nullptr;
    registry_.TakeStages(levelRoot.Get());
    std::array<const std::vector<gh::Ref<gh::Transform>>*, BuildRegistry::kLevels> lists{};
    for (int k = 1; k <= BuildRegistry::kLevels; ++k)
        lists[static_cast<std::size_t>(k - 1)] = setUp.LevelPoints(k);
    registry_.TakePoints(lists);
    // 5. Counters.
    areaCount_.fill(0);
    // 6. Seeds, the station machines last.
    auto seed = [this](std::string_view kind, const TransformList& list) {
        registry_.Kind(kind)->Seed(list);
    };
    seed("FFRoomStateDic", setUp.allFFitnessRoomList);
    seed("SFRoomStateDic", setUp.allSFitnessRoomList);
    seed("ParkAreaStateDic", setUp.allParkAreaList);
    seed("firstFPlusStateDic", setUp.allfirstFPlusList);
    seed("secondFPlusStateDic", setUp.allSecondFPlusList);
    seed("FirstLoungePlusStateDic", setUp.allFirstLoungePlusList);
    seed("SecondLoungePlusStateDic", setUp.allSecondLoungePlusList);
    seed("ThirdLoungePlusStateDic", setUp.allThirdLoungePlusList);
    seed("ParkOpenStateDic", setUp.allParkOpenList);
    seed("EntranceStateDic", setUp.AllEntranceList);
    seed("LoungeFirstStateDic", setUp.allLoungeFirstList);
    seed("LoungeSecondStateDic", setUp.allLoungeSecondList);
    seed("LoungeThirdStateDic", setUp.allLoungeThirdList);
    seed("WardrobeStateDic", setUp.allWardrobeBaseList);
    const std::size_t before = registry_.machines.size();
    registry_.SeedMachines(setUp.allMachineList, "allMachineList");
    // 7. Station set-up of the machines added now.
    for (std::size_t i = before; i < registry_.machines.size(); ++i)
        if (gh::SceneObject* m = registry_.machines.ObjectAt(i)) SetUpStation(*m);
    // 8. Level 1.
    LevelManager_M("1");
    // 9. One creation per kind: the baseline.
    for (std::string_view kind :
         {"FFRoomStateDic", "SFRoomStateDic", "ParkOpenStateDic", "ParkAreaStateDic", "firstFPlusStateDic",
          "secondFPlusStateDic", "FirstLoungePlusStateDic", "SecondLoungePlusStateDic",
          "ThirdLoungePlusStateDic", "WardrobeStateDic", "EntranceStateDic", "LoungeSecondStateDic",
          "LoungeThirdStateDic", "LoungeFirstStateDic"}) {
        BuildKind* k = registry_.Kind(kind);
        registry_.HandleKind(*k, k->values.FirstName());
    }
}

void LevelDataManager::SetUpStation(gh::SceneObject& machine) {
    const std::string& tag = machine.tag;
    if (tag == "machine1")
        SetUpWith<Machine1, Machine1_>(machine, "jiqi_01Change_1", &Machine1_::Machine1_Init_M,
                                       MachineType::Machine1);
    else if (tag == "machine2")
        SetUpWith<Machine2, Machine2_>(machine, "jiqi_02_1", &Machine2_::Machine2_Init_M,
                                       MachineType::Machine2);
    else if (tag == "machine3")
        SetUpWith<Machine3, Machine3_>(machine, "jiqi_03_1", &Machine3_::Machine3_Init_M,
                                       MachineType::Machine3);
    else if (tag == "machine4")
        SetUpWith<Machine4, Machine4_>(machine, "jiqi_04_1", &Machine4_::Machine4_Init_M,
                                       MachineType::Machine4);
    else if (tag == "machine5")
        SetUpWith<Machine5, Machine5_>(machine, "jiqi_05_1", &Machine5_::Machine5_Init_M,
                                       MachineType::Machine5);
    else if (tag == "machine6")
        SetUpWith<Machine6, Machine6_>(machine, "jiqi_06_1", &Machine6_::Machine6_Init_M,
                                       MachineType::Machine6);
    else if (tag == "machine7")
        SetUpWith<Machine7, Machine7_>(machine, "jiqi_07_1", &Machine7_::Machine7_Init_M,
                                       MachineType::Machine7);
    else if (tag == "machine8")
        SetUpWith<Machine8, Machine8_>(machine, "jiqi_08_1", &Machine8_::Machine8_Init_M,
                                       MachineType::Machine8);
    else if (tag == "machine9")
        SetUpWith<Machine9, Machine9_>(machine, "jiqi_09_1", &Machine9_::Machine9_Init_M,
                                       MachineType::Machine9);
    else
        gh::Log::Warning("LevelDataManager: station machine '" + machine.name + "' has the tag \"" + tag +
                         "\", none of machine1 .. machine9; it gets no station");
}

void LevelDataManager::Receive(const std::string& key, const std::string& text) {
    if (key == "switchLevel") return LevelManager_M(text);
    if (key == "CreateNew") return CreateNewEquipType_M(text);
    if (key == "FindTriggerPoint") return SearchUsefulMachine(text);
    if (BuildKind* kind = registry_.KindForKey(key)) registry_.HandleKind(*kind, text);
}

void LevelDataManager::LevelManager_M(const std::string& level) {
    registry_.SwitchLevel(level);
}
void LevelDataManager::CreateNewEquipType_M(const std::string& machineType) {
    registry_.CreateMachine(machineType);
}
void LevelDataManager::CheckAreaMachineCount_M(const std::string& machineTag) {
    registry_.Search(machineTag);
}
bool LevelDataManager::IsAllOccupied(const std::string& tag) {
    return registry_.IsAllOccupied(tag);
}

int LevelDataManager::GetAreaMachineCount(AreaMachineCount which) const {
    const int i = static_cast<int>(which);
    return i >= 0 && i < 9 ? areaCount_[static_cast<std::size_t>(i)] : 0;
}

void LevelDataManager::DestroyLevelDataMAnager() {
    if (LevelDataManager* live = Existing()) gh::Object::Destroy(live->gameObject());
}

void LevelDataManager::Describe(gh::TypeBuilder<LevelDataManager>& t) {
    t.Field("levelRoot", &LevelDataManager::levelRoot)
        .Field("pointRoot", &LevelDataManager::pointRoot)
        .Method("LevelDataManagerInit_M",
                static_cast<void (LevelDataManager::*)()>(&LevelDataManager::LevelDataManagerInit_M))
        .Method("LevelManager_M", &LevelDataManager::LevelManager_M)
        .Method("CreateNewEquipType_M", &LevelDataManager::CreateNewEquipType_M)
        .Method("SearchUsefulMachine", &LevelDataManager::SearchUsefulMachine)
        .Method("CheckAreaMachineCount_M", &LevelDataManager::CheckAreaMachineCount_M);
}
