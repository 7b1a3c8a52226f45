#pragma once
// A late-game record of two maps for the save benchmarks, and a scratch folder to save it in.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "src/state/SaveSceneDomain.h"

namespace bench_support {

inline const char* kNames[] = {"底盘", "轮胎", "车身", "引擎", "内饰", "门窗", "涂装", "质量", "性能"};

inline GameDataDomain LateGameMap(std::int32_t sceneNum) {
    GameDataDomain map;
    map.sceneNum = sceneNum;
    map.currency.money = "98765432109876543210987654321098765432109876543210";
    map.currency.diamond = 4321;
    for (std::int32_t n = 1; n <= 9; ++n) {
        ItemUpgradeUIDomain station = ItemUpgradeUIDomain::NewStation(kNames[n - 1], n, 40 + n);
        station.lvPart = 200;
        station.lvRuanJian = 10;
        station.liuShuiNum = 4;
        station.madeNum = 1234567;
        station.priceSale = "12345678901234567890123";
        station.priceSaleDataGet = "23456789012345678901234";
        map.upgradeDict.insert_or_assign(n, station);
        map.buildDict.at(n).isBuildDone = true;
    }
    for (std::int32_t n = 1; n <= 4; ++n) {
        RestUIDomain room;
        room.idk = n;
        room.shouHJNum = 6;
        room.lv = 30;
        map.restRoomDict.insert_or_assign(n, room);
        if (n <= 3) map.gymRoomDict.insert_or_assign(n, room);
    }
    map.rukouList.resize(5);
    for (std::int32_t n = 0; n < 5; ++n) map.rukouList[n].idK = n + 1;
    for (std::int32_t id = 1; id <= 300; ++id) map.taskDoneList.push_back(id);
    for (std::int32_t id = 301; id <= 303; ++id) {
        TaskDomain task;
        task.dataCID = id;
        task.sliderVal = 0.37f;
        map.taskDict.emplace(id, task);
    }
    for (std::int32_t kind = 1; kind <= 7; ++kind) {
        RecruitDomain boost;
        boost.idK = kind * 10;
        boost.itemType = static_cast<RecruitItemTypeEnum>(kind);
        boost.timeCD = 600;
        boost.pic = "recruit_" + std::to_string(kind);
        map.recruitDict.emplace(boost.itemType, boost);
    }
    for (std::int32_t id = 1; id <= 30; ++id) {
        ItemShopDomain item;
        item.idK = id;
        item.lv = 12.5f;
        item.piPei = std::string(kNames[id % 9]) + "收益";
        map.shopDict->emplace(id, item);
    }
    map.minGet = "1234567890123456789012345";
    map.offLineSecond = 1767225600;
    return map;
}

inline SaveSceneDomain LateGame() {
    SaveSceneDomain root;
    root.sceneDomainDict.emplace(1, LateGameMap(1));
    root.sceneDomainDict.emplace(2, LateGameMap(2));
    root.sceneNum = 2;
    root.ShareShopDict();
    return root;
}

inline std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gearhaven-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / "gearhaven-bench";
    return pattern;
}

}  // namespace bench_support
