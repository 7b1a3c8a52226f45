#include "src/agents/spawners/AIPool.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/agents/AgentWorld.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/routes/TargetGroupBase.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxPool.h"
#include "src/framework/OxResource.h"
#include "src/framework/OxStringFormat.h"
#include "src/state/GlobalData.h"

std::span<const gh::EnumEntry<CarParkLvUpEnum>> DescribeEnum(CarParkLvUpEnum*) {
    static constexpr gh::EnumEntry<CarParkLvUpEnum> entries[] = {
        GH_ENUM_ENTRY(CarParkLvUpEnum, CarSpawnTime),
        GH_ENUM_ENTRY(CarParkLvUpEnum, PassengerSpawnTime),
    };
    return entries;
}

// ---------------------------------------------------------------- AIPool

AIPool::AIPool(const AIPool& o)
    : gh::Component(o),
      VipSpawnerHook(o),
      SpawnType(o.SpawnType),
      SpawnCount(o.SpawnCount),
      SpawnTime(o.SpawnTime),
      DelayTime(o.DelayTime),
      TargetGroupList(o.TargetGroupList) {}

std::int32_t AIPool::SkinCount(AIEnum kind) {
    switch (kind) {
        case AIEnum::Passenger: return 5;
        case AIEnum::Car: return 9;
        case AIEnum::LSG: return 5;
        case AIEnum::indiarw: return 3;
        default: return 1;
    }
}

void AIPool::Awake() {
    aiName = "Prefabs/AI/" + std::string(gh::EnumInfo<AIEnum>::Name(SpawnType));
    AICount = SkinCount(SpawnType);
    auto& pool = Oxbow::OxPool::Instance();
    for (int n = 1; n <= AICount; ++n) {
        const std::string name = aiName + std::to_string(n);
        if (pool.ItemsToPool.count(name)) continue;  // another spawner of the kind registered it
        gh::SceneObject* templ = Oxbow::OxResource::Instance().LoadRes<gh::SceneObject>(name);
        if (!templ) {
            gh::Log::Warning("AIPool at " + gameObject()->name + ": no agent template at \"" + name + "\"");
            continue;
        }
        pool.Regist(name, templ, 2);
    }
    spawnCountCache = SpawnCount;
    delayTimeCache = DelayTime;
    delayWait = DelayTime;
    spawnWait = SpawnTime;
}

OxAILerp* AIPool::TakeAgent(int skin) {
    const std::string name = aiName + std::to_string(skin);
    auto& pool = Oxbow::OxPool::Instance();
    gh::SceneObject* o = pool.ItemsToPool.count(name) ? pool.Create(name) : nullptr;
    OxAILerp* agent = o ? o->GetComponent<OxAILerp>() : nullptr;
    if (!agent) {
        if (!missingLogged_) {
            missingLogged_ = true;
            gh::Log::Warning("AIPool at " + gameObject()->name + ": cannot spawn \"" + name +
                             "\" (no pool, or no OxAILerp on its template)");
        }
        return nullptr;
    }
    pooledAI = gh::Ref<gh::SceneObject>(o);
    curAI = gh::Ref<OxAILerp>(agent);
    o->transform()->SetPosition(transform()->position());
    agent->TargetGroupList.clear();
    o->SetActive(true);
    return agent;
}

void AIPool::CreateOne() {
    const int skin = AgentWorld::IsGuiding() ? 1 : gh::Random::Range(1, AICount + 1);
    OxAILerp* agent = TakeAgent(skin);
    if (!agent) return;
    for (const auto& r : TargetGroupList)
        if (TargetGroupBase* g = r.Get()) agent->TargetGroupList.push_back(g->TargetType);
    agent->MoveToNextTarget(true);
    agent->RetryFirstStepIfWaiting();
}

OxAILerp* AIPool::CreateOneWithTargetGroup(TargetEnum targetEnum, int skinIndex) {
    const int skin = skinIndex == -1 ? gh::Random::Range(1, AICount + 1) : skinIndex;
    OxAILerp* agent = TakeAgent(skin);
    if (!agent) return nullptr;
    agent->TargetGroupList.push_back(targetEnum);
    agent->MoveToNextTarget(true);
    return agent;
}

void AIPool::Create(std::function<void()> finish) {
    GlobalData* hub = GlobalData::Instance;
    const int share = hub ? hub->GetCarShareProbability() : 0;
    if (SpawnType == AIEnum::LSG) SpawnCount = gh::Random::Range(0, 100) < share ? 1 : 0;
    if (hub && hub->saveMultiDomain && hub->saveMultiDomain->sceneNum == 2)
        SpawnCount = gh::Random::Range(0, 100) < share ? 2 : 1;
    StartRoutine(SpawnRoutine(std::move(finish)));
}

void AIPool::Create() { StartRoutine(SpawnRoutine(nullptr)); }

gh::Routine AIPool::SpawnRoutine(std::function<void()> finish) {
    const float first = delayWait;
    const float each = spawnWait;
    co_await gh::Wait::Seconds(first);
    for (;;) {
        if (SpawnCount == 0) {
            if (finish) finish();
            co_return;
        }
        CreateOne();
        if (SpawnCount > 0) --SpawnCount;
        co_await gh::Wait::Seconds(each);
    }
}

void AIPool::RestorePool() {
    SpawnCount = spawnCountCache;
    DelayTime = delayTimeCache;
}

void AIPool::SetSpawnCount(std::int32_t count) {
    SpawnCount = count;
    spawnCountCache = count;
}

void AIPool::Describe(gh::TypeBuilder<AIPool>& t) {
    t.Base<gh::Component>()
        .Field("SpawnType", &AIPool::SpawnType)
        .Field("SpawnCount", &AIPool::SpawnCount)
        .Field("SpawnTime", &AIPool::SpawnTime)
        .Field("DelayTime", &AIPool::DelayTime)
        .Field("TargetGroupList", &AIPool::TargetGroupList)
        .Method("CreateOne", &AIPool::CreateOne);
}

// ---------------------------------------------------------------- AIPoolAuto

bool AIPoolAuto::WatchedGroupsFull() const {
    if (!hasMonitorTarget) return false;
    for (const auto& r : MonitorTargetGroupList)
        if (TargetGroupBase* g = r.Get(); g && !g->IsFull()) return false;
    return true;
}

void AIPoolAuto::Start() {
    randomDelayTime = gh::Random::Range(0.0f, 60.0f);
    if (ShowTimeDown) DelayTime += randomDelayTime;
    CurTimeDown = DelayTime + SpawnTime + MoveTime;
    spawnTimePrev = SpawnTime;
    hasMonitorTarget = !MonitorTargetGroupList.empty();
}

void AIPoolAuto::SpawnOnce(float dt) {
    addTime += dt;
    if (addTime >= SpawnTime) {
        addTime = 0.0f;
        CreateOne();
        --SpawnCount;
    }
}

void AIPoolAuto::AdvanceSpawn(float dt) {
    if (DelayTime > 0.0f) {
        DelayTime -= dt;
    } else if (SpawnCount == -1) {
        addTime += dt;
        if (addTime >= SpawnTime) {
            addTime = 0.0f;
            CreateOne();
        }
    } else if (SpawnCount >= 1) {
        SpawnOnce(dt);
    }
}

void AIPoolAuto::Update() {
    if (!enableSpawn || WatchedGroupsFull()) return;
    const float dt = gh::Time::deltaTime();
    AdvanceSpawn(dt);
    if (!ShowTimeDown) return;
    CurTimeDown = std::fmax(0.0f, CurTimeDown - dt);
    if (gh::Text* text = TimeDownText.Get())
        text->SetText(Oxbow::OxStringFormat::Instance().TimeFormat(static_cast<std::int64_t>(std::nearbyint(CurTimeDown))));
}

void AIPoolAuto::RefreshSpawnTime() {
    CurTimeDown -= std::fabs(spawnTimePrev - SpawnTime);
    spawnTimePrev = SpawnTime;
}

void AIPoolAuto::Describe(gh::TypeBuilder<AIPoolAuto>& t) {
    t.Base<AIPool>()
        .Field("enableSpawn", &AIPoolAuto::enableSpawn)
        .Field("MonitorTargetGroupList", &AIPoolAuto::MonitorTargetGroupList)
        .Field("ShowTimeDown", &AIPoolAuto::ShowTimeDown)
        .Field("MoveTime", &AIPoolAuto::MoveTime)
        .Field("TimeDownText", &AIPoolAuto::TimeDownText)
        .Method("RefreshSpawnTime", &AIPoolAuto::RefreshSpawnTime)
        .Method("AIAchiveTarget", &AIPoolAuto::AIAchiveTarget);
}

// ---------------------------------------------------------------- AIPoolAutoTrigger

void AIPoolAutoTrigger::Start() {
    aiPoolAuto = gh::Ref<AIPoolAuto>(GetComponent<AIPoolAuto>());
    hasAIPool = aiPoolAuto.Get() != nullptr;
    if (!hasAIPool) {
        gh::Transform* parent = transform()->parent();
        gh::Log::Error((parent ? parent->gameObject()->name : std::string()) + "/" + gameObject()->name +
                       " 未找到 AIPoolAuto 组件");
        return;
    }
    aiPoolAuto->enableSpawn = false;
}

void AIPoolAutoTrigger::Update() {
    GlobalData* hub = GlobalData::Instance;
    const bool tutorialOver = hub && hub->saveMultiDomain && hub->saveMultiDomain->guid1Over;
    AIPoolAuto* pool = aiPoolAuto.Get();
    if (!tutorialOver || (pool && pool->WatchedGroupsFull())) {
        gh::Object::Destroy(gameObject());
        return;
    }
    if (pool) pool->AdvanceSpawn(gh::Time::deltaTime());
}

void AIPoolAutoTrigger::Describe(gh::TypeBuilder<AIPoolAutoTrigger>& t) { t.Base<gh::Component>(); }

// ---------------------------------------------------------------- ActionCarPoolAuto

void ActionCarPoolAuto::Awake() { poolAuto = gh::Ref<AIPoolAuto>(GetComponent<AIPoolAuto>()); }

void ActionCarPoolAuto::Start() {
    // Handlers end with this component: destroying it silences only its own, never the other
    // spawners of its kind or the balloon effect.
    auto& bus = Oxbow::OxMessageT::Instance();
    const auto update = Oxbow::OxMessageT::MessageDelegate(this, &ActionCarPoolAuto::UpdateSpawnTime);
    if (carParkLvUpType == CarParkLvUpEnum::CarSpawnTime) {
        bus.RegisterEvent_M(gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::CarSpawnTime), update,
                            Oxbow::DelegeteType::SINGULAR);
    } else {
        bus.RegisterEvent_M(gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::PassengerSpawnTime), update,
                            Oxbow::DelegeteType::SINGULAR);
        if (IsBalloon)
            bus.RegisterEvent_M(gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::ClickBalloon),
                                Oxbow::OxMessageT::MessageDelegate(this, &ActionCarPoolAuto::SpawnOneByEvent),
                                Oxbow::DelegeteType::SINGULAR);
    }
}

void ActionCarPoolAuto::OnEnable() { StartRoutine(SetTimeLater()); }

gh::Routine ActionCarPoolAuto::SetTimeLater() {
    co_await gh::Wait::Seconds(1.0f);
    UpdateSpawnTime("");
}

void ActionCarPoolAuto::UpdateSpawnTime(const std::string& /*text*/) {
    AIPoolAuto* pool = poolAuto.Get();
    GlobalData* hub = GlobalData::Instance;
    if (!pool || !hub) return;
    pool->SpawnTime = carParkLvUpType == CarParkLvUpEnum::CarSpawnTime ? hub->GetCarSpawnTime()
                                                                        : hub->GetPassengerSpawnTime();
}

void ActionCarPoolAuto::SpawnOneByEvent(const std::string& /*text*/) {
    if (AIPoolAuto* pool = poolAuto.Get()) pool->CreateOne();
}

void ActionCarPoolAuto::Describe(gh::TypeBuilder<ActionCarPoolAuto>& t) {
    t.Base<gh::Component>()
        .Field("carParkLvUpType", &ActionCarPoolAuto::carParkLvUpType)
        .Field("IsBalloon", &ActionCarPoolAuto::IsBalloon);
}

// ---------------------------------------------------------------- ActionTempWorker

void ActionTempWorker::Start() {
    poolAuto = gh::Ref<AIPoolAuto>(GetComponent<AIPoolAuto>());
    if (AIPoolAuto* pool = poolAuto.Get()) pool->SpawnCount = 0;
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::UpdateTempWorkerCount),
        Oxbow::OxMessageT::MessageDelegate(this, &ActionTempWorker::UpdateTempWorkerCount), Oxbow::DelegeteType::SINGULAR);
}

void ActionTempWorker::UpdateTempWorkerCount(const std::string& /*text*/) {
    AIPoolAuto* pool = poolAuto.Get();
    GlobalData* hub = GlobalData::Instance;
    if (pool && hub) pool->SpawnCount = hub->GetTempWorkerCount();
}

void ActionTempWorker::Describe(gh::TypeBuilder<ActionTempWorker>& t) { t.Base<gh::Component>(); }
