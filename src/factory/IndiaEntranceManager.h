#pragma once
// The second map's scene set-up ("india_new"): registers the car-body pool "carCreate_Pool", then
// fills the kind lists and starts BuildingDataManager. Created after GlobalData and before the
// save manager, like the first map's.

#include <string_view>

#include "src/factory/EntranceManager.h"

class IndiaEntranceManager : public Oxbow::OxSingletonMono<IndiaEntranceManager> {
public:
    static constexpr std::string_view FullTypeName = "IndiaEntranceManager";

    TransformList allIndiaMachine;
    TransformList Level1Points, Level2Points, Level3Points, Level4Points, Level5Points, Level6Points,
        Level7Points, Level8Points, Level9Points;
    TransformList allIndiaLevelEndEffect;
    TransformList allIndiaLevelEndSound;
    gh::Ref<gh::Transform> ParkAreaTree;
    TransformList allParkAreaTreeList;
    gh::Ref<gh::Transform> ParkAreaParking;
    TransformList allarkAreaParkingList;
    gh::Ref<gh::Transform> EntranceProps;
    TransformList allEntrancePropsList;
    gh::Ref<gh::Transform> IndiaLoungeFirstList;
    TransformList allIndiaLoungeFirstList;
    gh::Ref<gh::Transform> IndiaLoungeSecondList;
    TransformList allIndiaLoungeSecondList;
    gh::Ref<gh::Transform> IndiaLoungeThirdList;
    TransformList allIndiaLoungeThirdList;
    gh::Ref<gh::Transform> IndiaLoungeFourthList;
    TransformList allIndiaLoungeFourthList;
    gh::Ref<gh::Transform> IndiaFirstLoungePlus;
    TransformList allIndiaFirstLoungePlusList;
    gh::Ref<gh::Transform> IndiaSecondLoungePlus;
    TransformList allIndiaSecondLoungePlusList;
    gh::Ref<gh::Transform> IndiaThirdLoungePlus;
    TransformList allIndiaThirdLoungePlusList;
    gh::Ref<gh::Transform> IndiaFourthLoungePlus;
    TransformList allIndiaFourthLoungePlusList;

    IndiaEntranceManager() = default;
    IndiaEntranceManager(const IndiaEntranceManager&) = delete;

    void Awake() override;
    void InitManager();

    const TransformList* LevelPoints(int level) const;

    static void Describe(gh::TypeBuilder<IndiaEntranceManager>& t);
};
