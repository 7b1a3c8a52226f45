#include "src/state/GameDataDomain.h"

GameDataDomain::GameDataDomain() {
    upgradeDict.emplace(1, ItemUpgradeUIDomain::NewStation("底盘", 1));
    RestUIDomain lounge;
    lounge.idk = 1;
    restRoomDict.emplace(1, lounge);
    RestUIDomain gym;
    gym.idk = 1;
    gymRoomDict.emplace(1, gym);
    GYSUIDomain wardrobe;
    wardrobe.lv = 1;
    wardrobe.idK = 1;
    gysRoomDict.emplace(1, wardrobe);
    InitRuKou();
    InitBuild();
}

void GameDataDomain::InitRuKou() {
    ItemRukouDomain first;
    first.idK = 1;
    first.isSHowBtnBuy = false;
    first.isSHowBtnUpgrade = true;
    ItemRukouDomain second;
    second.idK = 2;
    second.isSHowBtnBuy = true;
    second.isSHowBtnUpgrade = true;
    rukouList = {first, second};
}

void GameDataDomain::InitBuild() {
    for (std::int32_t number = 1; number <= 9; ++number) {
        if (buildDict.contains(number)) continue;
        ItemBuildUIDomain slot;
        slot.idK = number;
        slot.isBuildDone = number == 1;
        slot.isCanClick = number == 2;
        buildDict.emplace(number, slot);
    }
}

void GameDataDomain::PopyData(const GameDataDomain& other) {
    *this = other;
}

void GameDataDomain::Describe(gh::RecordFields<GameDataDomain>& f) {
    f.Field("currency", &GameDataDomain::currency)
        .Field("music", &GameDataDomain::music)
        .Field("parkLot", &GameDataDomain::parkLot)
        .Field("restRoomDict", &GameDataDomain::restRoomDict)
        .Field("gymRoomDict", &GameDataDomain::gymRoomDict)
        .Field("gysRoomDict", &GameDataDomain::gysRoomDict)
        .Field("upgradeDict", &GameDataDomain::upgradeDict)
        .Field("shopDict", &GameDataDomain::shopDict)
        .Field("rukouList", &GameDataDomain::rukouList)
        .Field("buildDict", &GameDataDomain::buildDict)
        .Field("taskDoneList", &GameDataDomain::taskDoneList)
        .Field("taskCreateStartID", &GameDataDomain::taskCreateStartID)
        .Field("taskDict", &GameDataDomain::taskDict)
        .Field("buildUpgradeDLxlDict", &GameDataDomain::buildUpgradeDLxlDict)
        .Field("offLineSecond", &GameDataDomain::offLineSecond)
        .Field("guidDomain", &GameDataDomain::guidDomain)
        .Field("recruitDict", &GameDataDomain::recruitDict)
        .Field("taskIDDoneNoGet", &GameDataDomain::taskIDDoneNoGet)
        .Field("allHaveTimeAD", &GameDataDomain::allHaveTimeAD)
        .Field("sceneNum", &GameDataDomain::sceneNum)
        .Field("minGet", &GameDataDomain::minGet)
        .Field("privilegeData", &GameDataDomain::privilegeData)
        .Field("replaceDuiHuanMa", &GameDataDomain::replaceDuiHuanMa)
        .Field("noMoreShowSisDoubleAD", &GameDataDomain::noMoreShowSisDoubleAD)
        .Field("isStartMachineGuid", &GameDataDomain::isStartMachineGuid)
        .Field("isStartMachineGuidDone", &GameDataDomain::isStartMachineGuidDone)
        .Field("canSpeedUpMax", &GameDataDomain::canSpeedUpMax)
        .Field("isStartBalloonGuid", &GameDataDomain::isStartBalloonGuid)
        .Field("balloonClickNum", &GameDataDomain::balloonClickNum)
        .Field("isStartEnterSpeedGuid", &GameDataDomain::isStartEnterSpeedGuid);
}
