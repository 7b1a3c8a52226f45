#pragma once
// Agent spawners. AIPool owns the pools of its kind's skins (shared by every spawner of the kind)
// and spawns when asked; AIPoolAuto spawns on its own timer, pausing while the groups it watches
// are full; AIPoolAutoTrigger drives one only after the first tutorial; ActionCarPoolAuto keeps the
// car and passenger intervals and answers balloon taps; ActionTempWorker lets the recruit boost's
// temporary workers in.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sched/Routine.h"
#include "engine/ui/Text.h"
#include "src/agents/AgentEnums.h"
#include "src/agents/routes/TargetEnum.h"
#include "src/state/HubLinks.h"

class OxAILerp;
class TargetGroupBase;

class AIPool : public gh::Component, public VipSpawnerHook {
public:
    AIEnum SpawnType = AIEnum::TestCar;
    std::int32_t SpawnCount = 0;  // -1 without end
    float SpawnTime = 1.0f;
    float DelayTime = 0.0f;
    std::vector<gh::Ref<TargetGroupBase>> TargetGroupList;

    std::string aiName;
    std::int32_t AICount = 1;
    std::int32_t spawnCountCache = 0;
    float delayTimeCache = 0.0f;
    float delayWait = 0.0f;  // the waits of the spawn routine, as they were at creation
    float spawnWait = 1.0f;
    gh::Ref<gh::SceneObject> pooledAI;
    gh::Ref<OxAILerp> curAI;

    AIPool() = default;
    AIPool(const AIPool& o);

    // Skins of a kind.
    static std::int32_t SkinCount(AIEnum kind);

    void CreateOne();
    OxAILerp* CreateOneWithTargetGroup(TargetEnum targetEnum, int skinIndex);
    void Create(std::function<void()> finish);
    void Create();
    void RestorePool();
    void SetSpawnCount(std::int32_t count) override;

    void Awake() override;

    static void Describe(gh::TypeBuilder<AIPool>& t);

protected:
    // A clone of skin `skin` placed at the spawner and activated, or nullptr (logged once).
    OxAILerp* TakeAgent(int skin);

private:
    gh::Routine SpawnRoutine(std::function<void()> finish);
    bool missingLogged_ = false;
};

class AIPoolAuto : public AIPool {
public:
    bool enableSpawn = true;
    std::vector<gh::Ref<TargetGroupBase>> MonitorTargetGroupList;
    bool ShowTimeDown = false;
    float MoveTime = 5.0f;
    gh::Ref<gh::Text> TimeDownText;
    float addTime = 0.0f;
    float CurTimeDown = 0.0f;
    float spawnTimePrev = 0.0f;
    float randomDelayTime = 0.0f;
    bool hasMonitorTarget = false;

    // Every watched group is full (false without watched groups).
    bool WatchedGroupsFull() const;
    // The delay, then the spawn timer, by one time step (steps 2 to 4 of the frame).
    void AdvanceSpawn(float dt);
    void SpawnOnce(float dt);
    void RefreshSpawnTime();
    void AIAchiveTarget() { CurTimeDown = SpawnTime; }
    float timeDownTotal() const { return DelayTime + SpawnTime + MoveTime; }

    void Start() override;
    void Update() override;

    static void Describe(gh::TypeBuilder<AIPoolAuto>& t);
};

class AIPoolAutoTrigger : public gh::Component {
public:
    gh::Ref<AIPoolAuto> aiPoolAuto;
    bool hasAIPool = false;

    void Start() override;
    void Update() override;

    static void Describe(gh::TypeBuilder<AIPoolAutoTrigger>& t);
};

enum class CarParkLvUpEnum : std::int32_t {
    CarSpawnTime = 0,
    PassengerSpawnTime = 1,
};
std::span<const gh::EnumEntry<CarParkLvUpEnum>> DescribeEnum(CarParkLvUpEnum*);

class ActionCarPoolAuto : public gh::Component {
public:
    CarParkLvUpEnum carParkLvUpType = CarParkLvUpEnum::CarSpawnTime;
    bool IsBalloon = false;
    gh::Ref<AIPoolAuto> poolAuto;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void UpdateSpawnTime(const std::string& text);
    void SpawnOneByEvent(const std::string& text);

    static void Describe(gh::TypeBuilder<ActionCarPoolAuto>& t);

private:
    gh::Routine SetTimeLater();
};

class ActionTempWorker : public gh::Component {
public:
    gh::Ref<AIPoolAuto> poolAuto;

    void Start() override;
    void UpdateTempWorkerCount(const std::string& text);

    static void Describe(gh::TypeBuilder<ActionTempWorker>& t);
};
