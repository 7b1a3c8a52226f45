#pragma once
// The first map's scene set-up ("GameScene"): the references its registry and car line need. When
// created it fills each kind list with the direct children of the kind's root (in child order),
// starts LevelDataManager and registers the car-body pool "Car_Pool"; on its first frame it starts
// the wardrobes' clips.
//
// It is created after GlobalData and before the save manager (its execution order), so the save's
// replay always finds the registry listening. A root left unset is an empty kind (logged).

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"

// Creation order of the factory set-up in a map scene: after the hub (which is lower) and before
// the save manager (which is higher).
inline constexpr int kFactorySetUpOrder = -500;

using TransformList = std::vector<gh::Ref<gh::Transform>>;

class EntranceManager : public Oxbow::OxSingletonMono<EntranceManager> {
public:
    static constexpr std::string_view FullTypeName = "EntranceManager";

    TransformList levelPoint1, levelPoint2, levelPoint3, levelPoint4, levelPoint5, levelPoint6, levelPoint7,
        levelPoint8, levelPoint9;
    TransformList allLevelEnd;
    TransformList allLevelEndSound;
    TransformList allMachineList;
    gh::Ref<gh::Transform> WardrobeRoot;
    TransformList allWardrobeBaseList;
    gh::Ref<gh::Transform> Entrance;
    TransformList AllEntranceList;
    gh::Ref<gh::Transform> LoungeFirst;
    TransformList allLoungeFirstList;
    gh::Ref<gh::Transform> LoungeSecond;
    TransformList allLoungeSecondList;
    gh::Ref<gh::Transform> LoungeThird;
    TransformList allLoungeThirdList;
    gh::Ref<gh::Transform> ParkArea;
    TransformList allParkAreaList;
    gh::Ref<gh::Transform> ParkOpenArea;
    TransformList allParkOpenList;
    gh::Ref<gh::Transform> firstFPlus;
    TransformList allfirstFPlusList;
    gh::Ref<gh::Transform> secondFPlus;
    TransformList allSecondFPlusList;
    gh::Ref<gh::Transform> firstLoungePlus;
    TransformList allFirstLoungePlusList;
    gh::Ref<gh::Transform> secondLoungePlus;
    TransformList allSecondLoungePlusList;
    gh::Ref<gh::Transform> thirdLoungePlus;
    TransformList allThirdLoungePlusList;
    gh::Ref<gh::Transform> FitnessRoomFirst;
    TransformList allFFitnessRoomList;
    gh::Ref<gh::Transform> FitnessRoomSecond;
    TransformList allSFitnessRoomList;

    EntranceManager() = default;
    EntranceManager(const EntranceManager&) = delete;

    void Awake() override;
    void Start() override;

    void Init_M();
    void PlayWardrobeFirstFrame();
    void DestroySingle() {}

    const TransformList* LevelPoints(int level) const;

    static void Describe(gh::TypeBuilder<EntranceManager>& t);
};

// The move-point list of level 1..9 among a set-up's nine lists; nullptr for another level.
inline const TransformList* LevelList(int level, const std::array<const TransformList*, 9>& lists) {
    return level >= 1 && level <= 9 ? lists[static_cast<std::size_t>(level - 1)] : nullptr;
}

// Fills `list` with the direct children of `root` in child order; an unset root is logged.
void FillKindList(const gh::Ref<gh::Transform>& root, TransformList& list, std::string_view owner,
                  std::string_view rootName);
