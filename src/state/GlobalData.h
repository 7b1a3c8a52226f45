#pragma once
// GlobalData: the game-state hub of a game scene, one component per scene, reached through the
// static `Instance` it sets when it is created. It works on the save records it is handed (the
// all-maps record and the current map's record, changed in place, never copied):
//   - the purse: coins (decimal text in the record) and diamonds, with CurrencyChangeEvent;
//   - the station economy: sale money, made parts, the 60-second income window, work and
//     passage times, and the boosts bought in the shop and from the recruit market;
//   - the live occupancy counters that agents and stations write, and the capacity getters;
//   - the task list with UpdateTaskStatusEvent.
// Every operation guards a missing record (logged, default answer).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/BigInt.h"
#include "src/data/TaskData.h"
#include "src/state/CallbackList.h"
#include "src/state/GameDataDomain.h"
#include "src/state/RecruitDomain.h"
#include "src/state/SaveSceneDomain.h"

class GlobalData : public gh::Component {
public:
    // Coin text and diamond count as decimal text.
    using CurrencyChangeFunc = std::function<void(const std::string& money, const std::string& diamond)>;
    using UpdateTaskStatusFunc = std::function<void()>;

    // The hub of the current scene; empty before one is created and after it is destroyed.
    static inline GlobalData* Instance = nullptr;

    // Development flags: at map start, coins below 900000 are topped up (EnoughMoneyTopUp).
    static inline bool DEBUGEnoughMoney = false;
    static inline bool EnoughMoneyCanAD = false;

    // ---- records ----
    std::shared_ptr<SaveSceneDomain> saveMultiDomain;  // all maps
    std::shared_ptr<GameDataDomain> saveDomain;        // the current map, inside saveMultiDomain

    // ---- purse ----
    CallbackList<const std::string&, const std::string&> CurrencyChangeEvent;

    // ---- station economy ----
    bool canADdouble = false;  // double income is running
    float timerGet = 0.0f;     // age of the current income window, seconds
    bool minOver = false;      // the window is 60 seconds old and closes at the next sale
    gh::BigInt allMinShouYi;   // coins earned in the current window

    // ---- live occupancy counters (not saved; written by agents and stations) ----
    std::int32_t usedCarNum = 0;
    std::int32_t usedMachineOccupiedNum = 0;
    std::int32_t UsedGYSBox = 0;
    std::int32_t UsedGymRoom1 = 0, UsedGymRoom2 = 0;
    std::int32_t UsedRestRoom1 = 0, UsedRestRoom2 = 0, UsedRestRoom3 = 0, UsedRestRoom4 = 0;
    std::int32_t RestRoom1AICount = 0, RestRoom2AICount = 0, RestRoom3AICount = 0, RestRoom4AICount = 0;
    std::int32_t UsedMachine1_1 = 0, UsedMachine1_2 = 0, UsedMachine1_3 = 0, UsedMachine1_4 = 0;
    std::int32_t UsedMachine2_1 = 0, UsedMachine2_2 = 0, UsedMachine2_3 = 0, UsedMachine2_4 = 0;
    std::int32_t UsedMachine3_1 = 0, UsedMachine3_2 = 0, UsedMachine3_3 = 0, UsedMachine3_4 = 0;
    std::int32_t UsedMachine4_1 = 0, UsedMachine4_2 = 0, UsedMachine4_3 = 0, UsedMachine4_4 = 0;
    std::int32_t UsedMachine5_1 = 0, UsedMachine5_2 = 0, UsedMachine5_3 = 0, UsedMachine5_4 = 0;
    std::int32_t UsedMachine6_1 = 0, UsedMachine6_2 = 0, UsedMachine6_3 = 0, UsedMachine6_4 = 0;
    std::int32_t UsedMachine7_1 = 0, UsedMachine7_2 = 0, UsedMachine7_3 = 0, UsedMachine7_4 = 0;
    std::int32_t UsedMachine8_1 = 0, UsedMachine8_2 = 0, UsedMachine8_3 = 0, UsedMachine8_4 = 0;
    std::int32_t UsedMachine9_1 = 0, UsedMachine9_2 = 0, UsedMachine9_3 = 0, UsedMachine9_4 = 0;
    std::int32_t UsedEntrance1 = 0, UsedEntrance2 = 0, UsedEntrance3 = 0, UsedEntrance4 = 0,
                 UsedEntrance5 = 0;

    // ---- task list ----
    std::int32_t startID = 1;  // the next task id to open
    // Last progress text of each open task; absent until InitTaskPanel.
    std::optional<std::map<std::int32_t, std::string>> taskStatusDict;
    CallbackList<> UpdateTaskStatusEvent;

    // ---- life ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Takes the records the record manager loaded; double income starts off.
    void SetDomainData(std::shared_ptr<SaveSceneDomain> scenes, std::shared_ptr<GameDataDomain> domain);

    // ---- purse ----
    gh::BigInt GetMoney() const;
    gh::BigInt GetMoneyInt() const;
    void SetMoney(const gh::BigInt& money);  // raises nothing
    // Adds coins and raises CurrencyChangeEvent; nothing at all while unlimited coins run.
    // A negative amount is refused (logged).
    void AddMoneyK(const gh::BigInt& amount);
    // Spends coins when they cover the cost (event, true); always true and free while unlimited
    // coins run. A short balance or a negative cost changes nothing and answers false.
    bool MinusMoneyK(const gh::BigInt& cost);
    std::int32_t GetDiamond() const;
    void SetDiamond(std::int32_t diamond);  // raises nothing
    // Adds diamonds (held within the int range) and raises the event; negative is refused.
    void AddDiamond(std::int32_t amount);
    bool MinusDiamondK(std::int32_t cost);
    // Moves the diamonds of every map record into the record of map `sceneNum`.
    void SumDiamondsForAllScenes(std::int32_t sceneNum);
    // Whole-coin interpolation for counting displays: t clamped to 0..1, applied in
    // ten-thousandths.
    static gh::BigInt Lerp(const gh::BigInt& a, const gh::BigInt& b, float t);
    // Map-start development top-up: with either flag set and coins below 900000, adds
    // 9000000000000000000 coins and 9000 diamonds.
    void EnoughMoneyTopUp();

    // ---- station economy ----
    // Sale money one car earns at built station n; rewrites the station's priceSale.
    gh::BigInt GetGongXuSaleMoney(std::int32_t n);
    // Sum of the sale money of every built station 1..n.
    gh::BigInt GetSaleMoney(std::int32_t n);
    gh::BigInt GetValueForAllGongXu();
    std::string GetAllValue();  // as money text
    void MadePart(std::int32_t n);
    void AddShouYiPerMin(const gh::BigInt& amount);
    // Frame step of the income window.
    void CountIncomeWindow(float deltaTime);

    float MachineCirleTime(std::int32_t n);
    float GetProgressTime(std::int32_t id);
    float GetMaxLevelProgressTime(std::int32_t id);
    float RuKouPassThroughPerMin(float lv, std::int32_t id);

    float GetShopShouYiItem(std::int32_t n) const;
    float GetShopPorgressItem(std::int32_t n) const;
    float GetShopHighEffectValue() const;
    std::int32_t GetCarShareProbability() const;
    float GetRecruitItem(std::int32_t id) const;
    bool DoesProgressImmediately(std::int32_t id) const;
    std::int32_t GetTempWorkerCount() const;
    float GetNPCSpeed() const;
    float GetCarSpawnTime() const;
    float GetPassengerSpawnTime() const;

    // ---- capacity getters and data-screen figures ----
    std::int32_t GetParklotLV() const;
    std::int32_t GetRuKouNum() const;
    std::int32_t GetRestShjNum(std::int32_t lounge) const;
    std::int32_t GetGymShjNum(std::int32_t gym) const;
    std::int32_t GetGYSLV() const;
    std::int32_t GetLineNum(std::int32_t id) const;
    bool IsLevelBuild(std::int32_t n) const;
    std::int32_t GetBuildMachine(std::int32_t n) const;
    std::int32_t GetBuildDoneNum() const;
    bool IsBuyedScene(std::int32_t sceneNum) const;
    float GetCarParkValue() const;
    float GetActiveMachineValue() const;
    std::int32_t GetRukouXiaoLv() const;
    std::string GetEntertamentUsed() const;

    // ---- task list ----
    void InitTaskPanel();
    void CheckTaskStatus();
    static bool IsSameStatusTask(float progress, std::string_view oldText);
    // Forgets the collected task's text and opens the next task; null when none opens.
    std::shared_ptr<TaskData> AddNewTask(std::int32_t doneID);
    void AddTaskDoneID(std::int32_t id);
    void RemoveTaskDoneID(std::int32_t id);
    // Progress as a whole percentage, halves away from zero: "50%".
    static std::string FormatP0(float progress);

private:
    bool HasRecord(std::string_view operation) const;
    void RaiseCurrencyChange();
    bool IsStationBuilt(std::int32_t n) const;
    gh::BigInt SaleMoneyOf(std::int32_t n, ItemUpgradeUIDomain& station);
    float ShopLevelFor(std::int32_t n, std::string_view effectWord) const;
    const RecruitDomain* ActiveRecruit(RecruitItemTypeEnum type) const;
    float DefaultCycleTime() const;
};
