#pragma once
// The save record of one map. Its constructor sets the values of a new game on that map.
// The shop table is held by shared pointer: once the record manager has merged the maps'
// tables, every map record points at the same table, and each record writes it out whole.
// Copying a record shares its shop table too.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RecordFields.h"
#include "src/state/CurrencyDomain.h"
#include "src/state/GYSUIDomain.h"
#include "src/state/GuidDomain.h"
#include "src/state/ItemBuildUIDomain.h"
#include "src/state/ItemRukouDomain.h"
#include "src/state/ItemShopDomain.h"
#include "src/state/ItemUpgradeUIDomain.h"
#include "src/state/MusicDomain.h"
#include "src/state/ParkLotUIDomain.h"
#include "src/state/PrivilegeDomain.h"
#include "src/state/RecruitDomain.h"
#include "src/state/RecruitItemTypeEnum.h"
#include "src/state/RestUIDomain.h"
#include "src/state/TaskDomain.h"

// Shop boost levels by shop item id.
using ShopTable = std::map<std::int32_t, ItemShopDomain>;

struct GameDataDomain {
    static constexpr std::string_view kRecordName = "GameDataDomain";

    CurrencyDomain currency;
    MusicDomain music;
    ParkLotUIDomain parkLot;
    std::map<std::int32_t, RestUIDomain> restRoomDict;        // lounges by number
    std::map<std::int32_t, RestUIDomain> gymRoomDict;         // gym rooms by number
    std::map<std::int32_t, GYSUIDomain> gysRoomDict;          // the wardrobe, under 1
    std::map<std::int32_t, ItemUpgradeUIDomain> upgradeDict;  // stations by number, in building order
    std::shared_ptr<ShopTable> shopDict = std::make_shared<ShopTable>();
    std::vector<ItemRukouDomain> rukouList;               // entrances, entrance 1 first
    std::map<std::int32_t, ItemBuildUIDomain> buildDict;  // build-list slots by number
    std::vector<std::int32_t> taskDoneList;               // tasks collected or skipped
    std::int32_t taskCreateStartID = -1;
    std::map<std::int32_t, TaskDomain> taskDict;                              // open tasks by task id
    std::optional<std::map<std::string, std::int32_t>> buildUpgradeDLxlDict;  // never filled
    std::int64_t offLineSecond = 0;  // leave time, Unix seconds; 0 = never left
    GuidDomain guidDomain;
    std::map<RecruitItemTypeEnum, RecruitDomain> recruitDict;  // active recruit boosts by kind
    std::vector<std::int32_t> taskIDDoneNoGet;                 // finished tasks not yet collected
    std::int32_t allHaveTimeAD = 0;                            // seconds of double income left
    std::int32_t sceneNum = 1;                                 // the map this record belongs to
    std::string minGet = "-111";                               // best minute's income
    PrivilegeDomain privilegeData;
    std::vector<std::string> replaceDuiHuanMa;  // redeem codes already replaced
    bool noMoreShowSisDoubleAD = false;
    bool isStartMachineGuid = false;
    bool isStartMachineGuidDone = false;
    bool canSpeedUpMax = true;
    bool isStartBalloonGuid = false;
    std::int32_t balloonClickNum = 0;
    bool isStartEnterSpeedGuid = false;

    GameDataDomain();

    // Replaces the entrances with the two of a new game: entrance 1 bought, entrance 2 offered.
    void InitRuKou();
    // Adds the build-list slots 1 to 9 that are missing; slot 1 built, slot 2 buyable.
    void InitBuild();
    // Takes over every member of `other` (the shop table is then shared with it).
    void PopyData(const GameDataDomain& other);

    static void Describe(gh::RecordFields<GameDataDomain>& f);
};
