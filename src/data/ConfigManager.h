#pragma once
// The game's one place for configuration: the current map's tables with the look-ups the economy and
// the screens use, the station upgrade rows grouped by station name, the game's fixed numbers, and
// the advertisement values the server hands out. Class-wide values survive map changes; Init runs
// after every table load.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/Table.h"
#include "src/framework/OxSingleton.h"

class ConfigManager : public Oxbow::OxSingleton<ConfigManager> {
public:
    // Rows of one station by row number.
    using UpgradeGroup = std::map<std::int32_t, std::shared_ptr<UpgradeCanavsConfigData>>;

    // The current map's tables (the same object as OxTable's GameTable after Init).
    std::shared_ptr<Table> config = std::make_shared<Table>();
    // Station name to its upgrade rows.
    std::map<std::string, UpgradeGroup, std::less<>> allUpgradeItemData;

    // Fixed numbers.
    static constexpr std::int32_t Offline_Award_Interval = 300;
    static constexpr std::int32_t Offline_Award_MaxTime = 7200;
    static constexpr std::int32_t ad3timeAddDiaNum = 300;
    static constexpr std::int32_t CostDiaRecruit = 20;
    static constexpr std::int32_t CostDiaRecruitBuy = 10;
    static constexpr std::int32_t offlineDiaCost = 300;
    static constexpr std::int32_t maxTaskID = 377;
    // Coin thresholds (convert to BigInt where coins are compared).
    static constexpr std::int64_t newMachineMoney = 25000;
    static constexpr std::int64_t newSceneMoney = 1000000000000000;
    static constexpr std::int32_t maxItemCount = 3;
    static constexpr std::int32_t DoubleADTimeAdd = 900;
    static constexpr std::int32_t DoubleADTimeMax = 5400;
    static constexpr float BalloonBornInterval = 0.5f;
    static constexpr std::int64_t minGetBuChangValue1 = 1500;
    static constexpr std::int64_t minGetBuChangValue2 = 15000;
    static constexpr std::int32_t minGetRangeMin = 300;
    static constexpr std::int32_t minGetRangeMax = 421;
    static constexpr std::int32_t guidMachineNeedUPLevel = 15;
    static constexpr std::int32_t guidMachineNeedUPLevelID = 11;
    static constexpr std::int32_t guidBalloonStartID = 101;
    static constexpr std::int32_t guidEnterSpeedStartID = 201;
    static constexpr std::int32_t guidBalloonClickNum = 5;
    static constexpr std::int32_t guidBalloonID = 103;
    static constexpr std::int32_t guidEnterSpeedID = 203;
    static constexpr float guidEnterSpeedTime = 5.0f;
    static constexpr float speedWaitTime = 0.5f;
    static constexpr std::int32_t Timeout = 1;

    // Values the server sets: offer intervals in seconds, the last advertisement cooldown and reward
    // (-1 after a failed request), and the advertisement window's timing.
    static inline std::int32_t popIntervalAD1 = 120;
    static inline std::int32_t popIntervalAD2 = 120;
    static inline std::int32_t popIntervalAD3 = 120;
    static inline std::int32_t popIntervalAD4 = 1800;
    static inline float AdCD = 0.0f;
    static inline double AdReward = 0.0;
    static inline std::int32_t StayAdTime = 0;
    static inline std::int64_t OpenAdWindowTimestamp = 0;
    static inline std::int64_t CloseAdWindowTimestamp = 0;

    std::int32_t LiuShuiXianNumMax = 4;
    std::int32_t ruanjianLVMax = 10;
    std::int32_t rukouNumMax = 5;
    std::string pathUpgradeXL = "ui/图标/";
    std::string pathPopup = "ui/PopupIcon/";
    std::vector<std::int32_t> guidnOShowDialogIDList{12, 14, 18, 20, 24,  26,  29,  31, 33,
                                                     36, 38, 42, 44, 101, 103, 201, 203};
    std::int32_t guidJumpToMachine = 11;
    std::int32_t guidJumpToCarPark = 15;
    std::int32_t guidJumpToEnter = 22;
    std::int32_t guidJumpToBalloon = 101;
    std::int32_t guidJumpToEnterSpeed = 201;
    std::int32_t guidFolowSaleCarId = 5;
    std::int32_t upgradeMachineID = 12;
    std::int32_t upgradeCarParkID = 18;
    std::int32_t upgradeEnterID = 24;
    std::int32_t buyMachineID = 31;
    std::int32_t buyNewSceneID = 38;
    std::int32_t clickBalloonID = 103;
    std::int32_t pressEnterSpeedID = 203;
    // Server rewards of pop-up offers 1 (diamonds), 2 and 3 (coins); -1 = no server value.
    double ad1Num = 0.0;
    double ad2Num = 0.0;
    double ad3Num = 0.0;

    // Takes OxTable's current Table and regroups its upgrade rows.
    void Init();
    // Rebuilds allUpgradeItemData from the upgrade rows in file order. The last row of a station
    // (row number = the station's row count) with maxLV -1 is given maxLV 1000 here, once per load.
    void InitUpgradeDict();

    std::shared_ptr<JianZhuData> GetJianZhuConfig(std::string_view name) const;
    std::shared_ptr<UpgradeCanavsConfigData> GetUpgradeItemData(std::string_view nameDL,
                                                                std::int32_t idXL) const;
    std::shared_ptr<UpgradeCanavsConfigData> GetUpgradeLastItemData(std::string_view nameDL) const;
    std::shared_ptr<PopupData> GetPopupData(std::string_view type) const;
    bool CanClickBuildItem(std::int32_t id) const;
    // Seconds of the station's work clip; 0 when the station has no row.
    float GetAniMachineTime(std::int32_t id) const;

    double GetAD1ByServer() const { return ad1Num; }
    // The coin reward of offer 2 or 3, the fraction dropped; -1 when there is no usable server value
    // (-1, negative or not a number), at most 9000000000000000000.
    std::int64_t GetAD2ByServer() const;
    std::int64_t GetAD3ByServer() const;

    static constexpr std::int64_t kMaxServerCoins = 9000000000000000000;

    // Current map number (1 or 2), from the game state once it has told us how to ask.
    static std::int32_t sceneId();
    // The app's package name and the advertisement position id, asked of the phone bridge on first use.
    static const std::string& Pkg();
    static const std::string& CodeId();

    // How the values above are asked for; each is read lazily, never while the program starts.
    static void SetSceneIdProvider(std::function<std::int32_t()> provider);
    static void SetBridgeProviders(std::function<std::string()> packageName,
                                   std::function<std::string()> positionId);

private:
    friend class Oxbow::OxSingleton<ConfigManager>;
    ConfigManager() = default;
};
