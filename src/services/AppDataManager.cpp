#include "src/services/AppDataManager.h"

#include "src/services/NativeBridgeManager.h"

std::string AppDataManager::getChannel() {
    return NativeBridgeManager::getChannel();
}

void AppDataManager::SendUmengEvent(const std::string& eventName) {
    NativeBridgeManager::SendUmengEvent(eventName);
}

void AppDataManager::Reset() {
    Channel = "unknow";
    UID.clear();
    CODEID.clear();
    RATE = "70,30,10";
    TOTAL_GDT_SHOW_COUNT = 500;
    TIPS = "今日广告次数已达上限,明天再来吧";
    TIP = "今日广告次数已达上限";
    LastFacilityID01 = 20;
}
