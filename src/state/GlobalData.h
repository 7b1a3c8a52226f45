#pragma once
// GlobalData: the game-state hub of a game scene, one component per scene, reached through the
// static `Instance` it sets when it is created. It works on the save records it is handed (the
// all-maps record and the current map's record, changed in place, never copied):
//   - the purse: coins (decimal text in the record) and diamonds, with CurrencyChangeEvent;
//   - the station economy: sale money, made parts, the 60-second income window, work and
//     passage times, and the boosts bought in the shop and from the recruit market;
//   - the live occupancy counters that agents and stations write, and the capacity getters;
//   - the task list with UpdateTaskStatusEvent;
//   - its life in the scene: it is created before every other game component of the scene (its
//     execution order), receives the records from the record manager, rebuilds the scene from
//     the save (Init), and on every frame checks the tasks, sends the progress reports, counts
//     down double income and the three pop-up offers, keeps the income window and starts the
//     entrance tutorial;
//   - small shared services: the background music, the sound switch, the tutorial test, time
//     stamps and the offline-duration text.
// Every operation guards a missing record (logged, default answer). What it asks of the screens,
// the tutorial, the report client and the VIP spawner goes through src/state/HubLinks.h.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/BigInt.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sched/Routine.h"
#include "src/data/TaskData.h"
#include "src/state/CallbackList.h"
#include "src/state/CanvasTypeK.h"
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

    // Execution order: the hub is created before every other game component of its scene.
    static constexpr int kExecutionOrder = -1000;

    // Development flags: at map start, coins below 900000 are topped up (EnoughMoneyTopUp).
    static inline bool DEBUGEnoughMoney = false;
    static inline bool EnoughMoneyCanAD = false;
    // Advertisements succeed without the phone.
    static inline bool DEBUG = false;
    // Seconds between advertisement requests while none is ready.
    static inline float Ad_ReLoad_Interval = 30.0f;

    // ---- records ----
    // The all-maps record; until the record manager hands over the loaded one, a new record (map
    // 1, tutorial not over), never empty.
    std::shared_ptr<SaveSceneDomain> saveMultiDomain = std::make_shared<SaveSceneDomain>();
    std::shared_ptr<GameDataDomain> saveDomain;  // the current map, inside saveMultiDomain

    // ---- set on the scene object ----
    gh::Ref<gh::SceneObject> normalCreateCarObj;  // the regular car spawner
    gh::Ref<gh::SceneObject> guidCarSpawn;        // the tutorial's car spawner
    gh::Ref<gh::SceneObject> ren;                 // the people spawners
    gh::Ref<gh::SceneObject> ad2effectBorn;       // the VIP visitor's spawner (a VipSpawnerHook)
    gh::Ref<gh::SceneObject> ad2effect;           // holds the VIP's waiting point (a VipWaitHook)
    gh::Ref<gh::SceneObject> ad3effect;           // the coin offer's world object
    bool DebugMaxLevel = false;                   // the home screen's all-maximum button
    bool isDebug = false;                         // the first map's tutorial counts as done at load

    // ---- life ----
    bool canLocalization = true;  // localised labels fill themselves
    float disFinger = 5.0f;       // the tutorial finger's reach distance and speed
    float fingerMoveSpeed = 4.0f;
    std::string soundBtnOpen = "打开关闭窗口";
    std::string soundBtnInside = "升级音效";
    std::string soundBtnUpgrade = "阶段升级音效";
    std::string soundBtnBoom = "获得钻石钞票";
    std::string musicName = "背景音乐_YouTube";
    std::string dirPathSound = "Audios/SoundFX/点击音效/";
    std::string dirPathMusic = "Audios/Musics/";
    float send_timer = 0.0f;     // seconds since the last game-data report
    bool isFirstSend = true;     // the next game-data report is the scene's first
    std::int32_t postStartNum = 0;  // start reports sent again by the hub
    float timerAD = 0.0f;        // part of the current double-income second
    float popAD1timer = 0.0f, popAD2timer = 0.0f, popAD3timer = 0.0f;
    bool canShowAD1 = true, canShowAD2 = true, canShowAD3 = true;  // the offer is counting
    bool canShowSisterad = true;  // the double-income offer may come first
    bool canGuid = false;         // the first map's tutorial runs
    bool startEnterSpeedGuid = false;
    std::int64_t OfflineInterval = 0;    // seconds away, capped at the award maximum
    std::int64_t OfflineIntervalCD = 0;  // seconds away, not capped
    std::string popupKey;
    PopupEnum WannaShowPopType = PopupEnum::ad1;
    float clickAllTime = 0.0f;
    std::vector<RecruitItemTypeEnum> needDeleteList;  // boosts that ran out while away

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

    // Starts or skips the first map's tutorial once loading has ended.
    void SetCanGuid();
    // The tutorial hands over to the regular spawners.
    void EnableNormalBornPos();
    // The pop-up offers' world side and home-screen buttons.
    void ShowADByHelicopter();
    void OnVipReach(const std::string& text);
    void ShowAD2Effect(bool on);
    void ShowADByCoin1();
    void ShowADByCoin2();
    void ShowAD3Effect(bool on);
    void SetADDoubleShouYi();
    // Starts the double-income offer's cooldown (the routine "CountCDForSisDouble") unless it runs.
    void StartCountCDForSisDouble();
    gh::Routine CountCDForSisDouble();

    void PlayBgm();
    bool CanPlaySound() const;
    // True while map 1 plays its tutorial with the agents sped up.
    bool IsGuiding() const;
    // Now, since 1970-01-01 UTC on the engine's clock, in seconds or milliseconds (halves to even).
    static std::int64_t GetTimeStamp(bool inSeconds);
    // OfflineInterval as "1小时 2分钟 5秒".
    std::string TimeFormat() const;
    static std::string TimeFormat(std::int64_t seconds);

    // ---- rebuilding the scene from the save (once per map start, by the record manager) ----
    void Init();
    void InitScene();
    void RecoverMachineByRecord();
    void RecoverRuKouByRecord();
    void RecoverGYSByRecord();
    void RecoverRestRoomByRecord();
    void RecoverTccByRecord();
    void RecoverGymRoomByRecord();
    void CoundDownRecoverByRecord();

    // ---- frame duties ----
    void CoundDownADTime(float deltaTime);
    void CoundDownShowADTime(float deltaTime);

    static void Describe(gh::TypeBuilder<GlobalData>& t);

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
    void SendGameReport(float deltaTime);
    void RetryStartReport();
    void CheckEnterSpeedGuid();
    void SetActive(const gh::Ref<gh::SceneObject>& object, bool active, const char* what);

    CallbackList<>::Id loadDoneSubscription_ = 0;
    std::set<std::int32_t> missingRoomsLogged_;  // rooms without a record, already logged

    bool HasRecord(std::string_view operation) const;
    void RaiseCurrencyChange();
    bool IsStationBuilt(std::int32_t n) const;
    gh::BigInt SaleMoneyOf(std::int32_t n, ItemUpgradeUIDomain& station);
    float ShopLevelFor(std::int32_t n, std::string_view effectWord) const;
    const RecruitDomain* ActiveRecruit(RecruitItemTypeEnum type) const;
    float DefaultCycleTime() const;
};
