// The report client's two advertisement-value requests (the requests themselves: PostDataAd).
#include "engine/core/Log.h"
#include "src/data/ConfigManager.h"
#include "src/services/OxNetworkUtil.h"
#include "src/services/PostDataAd.h"

void OxNetworkUtil::PostAdReward(std::int32_t loc, const std::vector<std::int32_t>& keys, IAdReward& adReward,
                                 std::function<void(double)> callback) {
    ConfigManager::OpenAdWindowTimestamp = GetTimeStamp(true);
    PostDataAdReward::Post(loc, keys, adReward, std::move(callback));
}

void OxNetworkUtil::PostAdReward(std::int32_t loc, const std::vector<std::int32_t>& keys,
                                 std::function<void(double)> callback) {
    PostAdReward(loc, keys, adRewardLocal, std::move(callback));
}

void OxNetworkUtil::PostAdCD(std::int32_t loc, std::int32_t type, std::function<void(float)> callback) {
    gh::Log::Info("NetworkManager PostAdCD");
    ConfigManager::CloseAdWindowTimestamp = GetTimeStamp(true);
    // Without an open stamp since start the window's time is unknown: 0, not the close stamp.
    ConfigManager::StayAdTime = ConfigManager::OpenAdWindowTimestamp == 0
                                    ? 0
                                    : static_cast<std::int32_t>(ConfigManager::CloseAdWindowTimestamp -
                                                                ConfigManager::OpenAdWindowTimestamp);
    PostDataAdCD::Post(loc, type, std::move(callback));
}
