#pragma once
// The game's own values of the quantities an offer sends with the server's reward request, and
// the keys that name them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/reflect/EnumInfo.h"
#include "src/state/RewardByServer.h"

class IAdReward {
public:
    virtual ~IAdReward() = default;
    virtual double stayAdTime() = 0;
    virtual double profitPerSecond() = 0;
    virtual double diamond() = 0;
    virtual double aiCount() = 0;
};

// The report client's default values.
class AdReward final : public IAdReward {
public:
    double stayAdTime() override;  // ConfigManager::StayAdTime
    double profitPerSecond() override { return -1.0; }
    double diamond() override { return 1.0; }
    double aiCount() override { return -1.0; }
};

// The offers' values: the game state's RewardByServer.
class AdRewardByServer final : public IAdReward {
public:
    double stayAdTime() override { return values.stayAdTime(); }
    double profitPerSecond() override { return values.profitPerSecond(); }
    double diamond() override { return values.diamond(); }
    double aiCount() override { return values.aiCount(); }

    RewardByServer values;
};

// The keys of the reward request; a key's name is the operation that gives its value.
enum class AdRewardEnum : std::int32_t {
    none = 0,
    diamond = 1,
    stayAdTime = 2,
    profitPerSecond = 3,
    aiCount = 4,
};
std::span<const gh::EnumEntry<AdRewardEnum>> DescribeEnum(AdRewardEnum*);

// The value of key `key` from `values`; nothing for none or an unknown key.
std::optional<double> AdRewardValue(IAdReward& values, AdRewardEnum key);
