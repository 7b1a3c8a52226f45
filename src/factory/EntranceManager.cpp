#include "src/factory/EntranceManager.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "src/factory/LevelDataManager.h"
#include "src/framework/LoadExternResourcesL.h"
#include "src/framework/OxPool.h"

void FillKindList(const gh::Ref<gh::Transform>& root, TransformList& list, std::string_view owner,
                  std::string_view rootName) {
    list.clear();
    gh::Transform* r = root.Get();
    if (!r) {
        gh::Log::Warning(std::string(owner) + ": " + std::string(rootName) +
                         " is not set in the scene; that kind stays empty");
        return;
    }
    for (int i = 0; i < r->childCount(); ++i) list.emplace_back(r->GetChild(i));
}

void EntranceManager::Awake() {
    constexpr std::string_view me = "EntranceManager";
    FillKindList(thirdLoungePlus, allThirdLoungePlusList, me, "thirdLoungePlus");
    FillKindList(secondLoungePlus, allSecondLoungePlusList, me, "secondLoungePlus");
    FillKindList(WardrobeRoot, allWardrobeBaseList, me, "WardrobeRoot");
    FillKindList(Entrance, AllEntranceList, me, "Entrance");
    FillKindList(LoungeFirst, allLoungeFirstList, me, "LoungeFirst");
    FillKindList(LoungeSecond, allLoungeSecondList, me, "LoungeSecond");
    FillKindList(LoungeThird, allLoungeThirdList, me, "LoungeThird");
    FillKindList(ParkArea, allParkAreaList, me, "ParkArea");
    FillKindList(firstFPlus, allfirstFPlusList, me, "firstFPlus");
    FillKindList(secondFPlus, allSecondFPlusList, me, "secondFPlus");
    FillKindList(firstLoungePlus, allFirstLoungePlusList, me, "firstLoungePlus");
    FillKindList(ParkOpenArea, allParkOpenList, me, "ParkOpenArea");
    FillKindList(FitnessRoomFirst, allFFitnessRoomList, me, "FitnessRoomFirst");
    FillKindList(FitnessRoomSecond, allSFitnessRoomList, me, "FitnessRoomSecond");
    Init_M();
}

void EntranceManager::Init_M() {
    LevelDataManager::Instance().LevelDataManagerInit_M(*this);
    Oxbow::OxPool::Instance().Regist(
        "Car_Pool", LoadExternResourcesL::Instance().GetPrefab_M("Prefab2/Car_Prefab1"), 5, true);
}

void EntranceManager::Start() {
    PlayWardrobeFirstFrame();
}

void EntranceManager::PlayWardrobeFirstFrame() {
    for (const gh::Ref<gh::Transform>& w : allWardrobeBaseList) {
        gh::Transform* wardrobe = w.Get();
        if (!wardrobe) continue;
        for (int i = 0; i < wardrobe->childCount(); ++i) {
            gh::ClipPlayer* player = wardrobe->GetChild(i)->gameObject()->GetComponent<gh::ClipPlayer>();
            if (player && !player->defaultClipName().empty()) player->Play();
        }
    }
}

const TransformList* EntranceManager::LevelPoints(int level) const {
    return LevelList(level, {&levelPoint1, &levelPoint2, &levelPoint3, &levelPoint4, &levelPoint5,
                             &levelPoint6, &levelPoint7, &levelPoint8, &levelPoint9});
}

void EntranceManager::Describe(gh::TypeBuilder<EntranceManager>& t) {
    t.Order(kFactorySetUpOrder)
        .Field("levelPoint1", &EntranceManager::levelPoint1)
        .Field("levelPoint2", &EntranceManager::levelPoint2)
        .Field("levelPoint3", &EntranceManager::levelPoint3)
        .Field("levelPoint4", &EntranceManager::levelPoint4)
        .Field("levelPoint5", &EntranceManager::levelPoint5)
        .Field("levelPoint6", &EntranceManager::levelPoint6)
        .Field("levelPoint7", &EntranceManager::levelPoint7)
        .Field("levelPoint8", &EntranceManager::levelPoint8)
        .Field("levelPoint9", &EntranceManager::levelPoint9)
        .Field("allLevelEnd", &EntranceManager::allLevelEnd)
        .Field("allLevelEndSound", &EntranceManager::allLevelEndSound)
        .Field("allMachineList", &EntranceManager::allMachineList)
        .Field("WardrobeRoot", &EntranceManager::WardrobeRoot)
        .Field("allWardrobeBaseList", &EntranceManager::allWardrobeBaseList)
        .Field("Entrance", &EntranceManager::Entrance)
        .Field("AllEntranceList", &EntranceManager::AllEntranceList)
        .Field("LoungeFirst", &EntranceManager::LoungeFirst)
        .Field("allLoungeFirstList", &EntranceManager::allLoungeFirstList)
        .Field("LoungeSecond", &EntranceManager::LoungeSecond)
        .Field("allLoungeSecondList", &EntranceManager::allLoungeSecondList)
        .Field("LoungeThird", &EntranceManager::LoungeThird)
        .Field("allLoungeThirdList", &EntranceManager::allLoungeThirdList)
        .Field("ParkArea", &EntranceManager::ParkArea)
        .Field("allParkAreaList", &EntranceManager::allParkAreaList)
        .Field("ParkOpenArea", &EntranceManager::ParkOpenArea)
        .Field("allParkOpenList", &EntranceManager::allParkOpenList)
        .Field("firstFPlus", &EntranceManager::firstFPlus)
        .Field("allfirstFPlusList", &EntranceManager::allfirstFPlusList)
        .Field("secondFPlus", &EntranceManager::secondFPlus)
        .Field("allSecondFPlusList", &EntranceManager::allSecondFPlusList)
        .Field("firstLoungePlus", &EntranceManager::firstLoungePlus)
        .Field("allFirstLoungePlusList", &EntranceManager::allFirstLoungePlusList)
        .Field("secondLoungePlus", &EntranceManager::secondLoungePlus)
        .Field("allSecondLoungePlusList", &EntranceManager::allSecondLoungePlusList)
        .Field("thirdLoungePlus", &EntranceManager::thirdLoungePlus)
        .Field("allThirdLoungePlusList", &EntranceManager::allThirdLoungePlusList)
        .Field("FitnessRoomFirst", &EntranceManager::FitnessRoomFirst)
        .Field("allFFitnessRoomList", &EntranceManager::allFFitnessRoomList)
        .Field("FitnessRoomSecond", &EntranceManager::FitnessRoomSecond)
        .Field("allSFitnessRoomList", &EntranceManager::allSFitnessRoomList)
        .Method("Init_M", &EntranceManager::Init_M)
        .Method("PlayWardrobeFirstFrame", &EntranceManager::PlayWardrobeFirstFrame);
}
