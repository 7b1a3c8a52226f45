#include "src/factory/IndiaEntranceManager.h"

#include "engine/core/Log.h"
#include "src/factory/BuildingDataManager.h"
#include "src/factory/line/ResourceLoadPool.h"
#include "src/framework/OxPool.h"

void IndiaEntranceManager::Awake() {
    constexpr std::string_view me = "IndiaEntranceManager";
    FillKindList(ParkAreaTree, allParkAreaTreeList, me, "ParkAreaTree");
    FillKindList(ParkAreaParking, allarkAreaParkingList, me, "ParkAreaParking");
    FillKindList(EntranceProps, allEntrancePropsList, me, "EntranceProps");
    FillKindList(IndiaLoungeFirstList, allIndiaLoungeFirstList, me, "IndiaLoungeFirstList");
    FillKindList(IndiaLoungeSecondList, allIndiaLoungeSecondList, me, "IndiaLoungeSecondList");
    FillKindList(IndiaLoungeThirdList, allIndiaLoungeThirdList, me, "IndiaLoungeThirdList");
    FillKindList(IndiaLoungeFourthList, allIndiaLoungeFourthList, me, "IndiaLoungeFourthList");
    FillKindList(IndiaFirstLoungePlus, allIndiaFirstLoungePlusList, me, "IndiaFirstLoungePlus");
    FillKindList(IndiaSecondLoungePlus, allIndiaSecondLoungePlusList, me, "IndiaSecondLoungePlus");
    FillKindList(IndiaThirdLoungePlus, allIndiaThirdLoungePlusList, me, "IndiaThirdLoungePlus");
    FillKindList(IndiaFourthLoungePlus, allIndiaFourthLoungePlusList, me, "IndiaFourthLoungePlus");
    InitManager();
}

void IndiaEntranceManager::InitManager() {
    if (!gh::SceneObject::FindWithTag("IndiaCarList"))
        gh::Log::Error(
            "IndiaEntranceManager: the scene has no object tagged \"IndiaCarList\" to hold the car bodies");
    Oxbow::OxPool::Instance().Regist(
        "carCreate_Pool", ResourceLoadPool::Instance().GetPoolPrefab("Prefab2/India_Prefab"), 5, true);
    BuildingDataManager::Instance().BuildingDataManagerInit(*this);
}

const TransformList* IndiaEntranceManager::LevelPoints(int level) const {
    return LevelList(level, {&Level1Points, &Level2Points, &Level3Points, &Level4Points, &Level5Points,
                             &Level6Points, &Level7Points, &Level8Points, &Level9Points});
}

void IndiaEntranceManager::Describe(gh::TypeBuilder<IndiaEntranceManager>& t) {
    using M = IndiaEntranceManager;
    t.Order(kFactorySetUpOrder)
        .Field("allIndiaMachine", &M::allIndiaMachine)
        .Field("Level1Points", &M::Level1Points)
        .Field("Level2Points", &M::Level2Points)
        .Field("Level3Points", &M::Level3Points)
        .Field("Level4Points", &M::Level4Points)
        .Field("Level5Points", &M::Level5Points)
        .Field("Level6Points", &M::Level6Points)
        .Field("Level7Points", &M::Level7Points)
        .Field("Level8Points", &M::Level8Points)
        .Field("Level9Points", &M::Level9Points)
        .Field("allIndiaLevelEndEffect", &M::allIndiaLevelEndEffect)
        .Field("allIndiaLevelEndSound", &M::allIndiaLevelEndSound)
        .Field("ParkAreaTree", &M::ParkAreaTree)
        .Field("allParkAreaTreeList", &M::allParkAreaTreeList)
        .Field("ParkAreaParking", &M::ParkAreaParking)
        .Field("allarkAreaParkingList", &M::allarkAreaParkingList)
        .Field("EntranceProps", &M::EntranceProps)
        .Field("allEntrancePropsList", &M::allEntrancePropsList)
        .Field("IndiaLoungeFirstList", &M::IndiaLoungeFirstList)
        .Field("allIndiaLoungeFirstList", &M::allIndiaLoungeFirstList)
        .Field("IndiaLoungeSecondList", &M::IndiaLoungeSecondList)
        .Field("allIndiaLoungeSecondList", &M::allIndiaLoungeSecondList)
        .Field("IndiaLoungeThirdList", &M::IndiaLoungeThirdList)
        .Field("allIndiaLoungeThirdList", &M::allIndiaLoungeThirdList)
        .Field("IndiaLoungeFourthList", &M::IndiaLoungeFourthList)
        .Field("allIndiaLoungeFourthList", &M::allIndiaLoungeFourthList)
        .Field("IndiaFirstLoungePlus", &M::IndiaFirstLoungePlus)
        .Field("allIndiaFirstLoungePlusList", &M::allIndiaFirstLoungePlusList)
        .Field("IndiaSecondLoungePlus", &M::IndiaSecondLoungePlus)
        .Field("allIndiaSecondLoungePlusList", &M::allIndiaSecondLoungePlusList)
        .Field("IndiaThirdLoungePlus", &M::IndiaThirdLoungePlus)
        .Field("allIndiaThirdLoungePlusList", &M::allIndiaThirdLoungePlusList)
        .Field("IndiaFourthLoungePlus", &M::IndiaFourthLoungePlus)
        .Field("allIndiaFourthLoungePlusList", &M::allIndiaFourthLoungePlusList)
        .Method("InitManager", &M::InitManager);
}
