#include "src/services/IAdReward.h"

#include "src/data/ConfigManager.h"

double AdReward::stayAdTime() {
    return static_cast<double>(ConfigManager::StayAdTime);
}

std::span<const gh::EnumEntry<AdRewardEnum>> DescribeEnum(AdRewardEnum*) {
    static constexpr gh::EnumEntry<AdRewardEnum> entries[] = {
        GH_ENUM_ENTRY(AdRewardEnum, none),       GH_ENUM_ENTRY(AdRewardEnum, diamond),
        GH_ENUM_ENTRY(AdRewardEnum, stayAdTime), GH_ENUM_ENTRY(AdRewardEnum, profitPerSecond),
        GH_ENUM_ENTRY(AdRewardEnum, aiCount),
    };
    return entries;
}

std::optional<double> AdRewardValue(IAdReward& values, AdRewardEnum key) {
    switch (key) {
        case AdRewardEnum::diamond:
            return values.diamond();
        case AdRewardEnum::stayAdTime:
            return values.stayAdTime();
        case AdRewardEnum::profitPerSecond:
            return values.profitPerSecond();
        case AdRewardEnum::aiCount:
            return values.aiCount();
        default:
            return std::nullopt;
    }
}
