// The hub's capacity getters and the data screen's figures. -1 means there is no such record.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"

namespace {

template <class Map>
std::int32_t ShjNum(const Map& rooms, std::int32_t number) {
    auto it = rooms.find(number);
    return it == rooms.end() ? -1 : it->second.shouHJNum;
}

}  // namespace

std::int32_t GlobalData::GetParklotLV() const {
    return saveDomain ? saveDomain->parkLot.lvPark : -1;
}

std::int32_t GlobalData::GetRuKouNum() const {
    if (!saveDomain) return -1;
    return static_cast<std::int32_t>(std::count_if(saveDomain->rukouList.begin(), saveDomain->rukouList.end(),
                                                   [](const ItemRukouDomain& e) { return !e.isSHowBtnBuy; }));
}

std::int32_t GlobalData::GetRestShjNum(std::int32_t lounge) const {
    return saveDomain ? ShjNum(saveDomain->restRoomDict, lounge) : -1;
}

std::int32_t GlobalData::GetGymShjNum(std::int32_t gym) const {
    return saveDomain ? ShjNum(saveDomain->gymRoomDict, gym) : -1;
}

std::int32_t GlobalData::GetGYSLV() const {
    if (!saveDomain) return -1;
    auto it = saveDomain->gysRoomDict.find(1);
    return it == saveDomain->gysRoomDict.end() ? -1 : it->second.lv;
}

std::int32_t GlobalData::GetLineNum(std::int32_t id) const {
    if (!saveDomain) return -1;
    if (id >= 101 && id <= 104) {
        auto it = saveDomain->restRoomDict.find(id - 100);
        return it == saveDomain->restRoomDict.end() ? -1 : it->second.lineNum;
    }
    if (id >= 301 && id <= 305) {
        const auto index = static_cast<std::size_t>(id - 301);
        const auto& list = saveDomain->rukouList;
        if (index < list.size() && !list[index].isSHowBtnBuy) return list[index].lineNum;
    }
    return -1;
}

bool GlobalData::IsLevelBuild(std::int32_t n) const {
    if (!saveDomain) {
        gh::Log::Error("存档没有获取");
        return false;
    }
    return saveDomain->upgradeDict.contains(n);
}

std::int32_t GlobalData::GetBuildMachine(std::int32_t n) const {
    if (!saveDomain) {
        gh::Log::Error("存档没有获取");
        return 0;
    }
    auto it = saveDomain->upgradeDict.find(n);
    if (it == saveDomain->upgradeDict.end()) {
        gh::Log::Error("当前的level" + std::to_string(n) + "还没有被建造");
        return 0;
    }
    return it->second.liuShuiNum;
}

std::int32_t GlobalData::GetBuildDoneNum() const {
    if (!saveDomain) return 0;
    return static_cast<std::int32_t>(std::count_if(saveDomain->buildDict.begin(), saveDomain->buildDict.end(),
                                                   [](const auto& e) { return e.second.isBuildDone; }));
}

bool GlobalData::IsBuyedScene(std::int32_t sceneNum) const {
    return saveMultiDomain && saveMultiDomain->sceneDomainDict.contains(sceneNum);
}

float GlobalData::GetCarParkValue() const {
    if (!saveDomain) return 0.0f;
    const std::int32_t spaces = RuleManager::GetTCCTCW(saveDomain->parkLot.lvPark);
    if (spaces <= 0) return 0.0f;  // no spaces: nothing is used
    const std::int32_t used = std::clamp(usedCarNum, 0, spaces);
    return static_cast<float>(used) / static_cast<float>(spaces);
}

float GlobalData::GetActiveMachineValue() const {
    if (!saveDomain) return 0.0f;
    std::int64_t lines = 0;
    for (const auto& [n, station] : saveDomain->upgradeDict) lines += station.liuShuiNum;
    if (lines == 0) return 0.0f;  // no lines: nothing is busy
    return static_cast<float>(usedMachineOccupiedNum) / static_cast<float>(lines);
}

std::int32_t GlobalData::GetRukouXiaoLv() const {
    if (!saveDomain) return 0;
    std::int64_t sum = 0;
    for (const ItemRukouDomain& e : saveDomain->rukouList)
        if (!e.isSHowBtnBuy) sum += e.time;
    return EconomyMath::ClampToInt32(sum);
}

std::string GlobalData::GetEntertamentUsed() const {
    const std::int64_t used = std::int64_t{UsedRestRoom1} + UsedRestRoom2 + UsedRestRoom3 + UsedGymRoom1 + UsedGymRoom2;
    std::int64_t capacity = 0;
    if (saveDomain) {
        for (const auto& [n, room] : saveDomain->restRoomDict) capacity += room.shouHJNum;
        for (const auto& [n, room] : saveDomain->gymRoomDict) capacity += room.shouHJNum;
    }
    return std::to_string(used) + "/" + std::to_string(capacity);
}
