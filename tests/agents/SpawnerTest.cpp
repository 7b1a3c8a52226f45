// Agent spawners: skins, the spawn routine, the timed spawner and its stop rule and countdown,
// the trigger, the interval and balloon companion, temporary workers, and the stranded-spawn and
// missing-template cases.

#include <fstream>
#include <map>

#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "src/agents/AgentWorld.h"
#include "src/agents/routes/TargetGroup.h"
#include "src/agents/spawners/AIPool.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxStringFormat.h"
#include "src/state/GlobalData.h"
#include "src/state/StateTypes.h"
#include "tests/agents/AgentsFixture.h"
#include "tests/support/TempFolder.h"

namespace agentstest {
namespace {

// A tutorial that runs.
class GuidingForTest : public gh::Component, public AgentGuide {
public:
    bool AgentIsGuiding() const override { return true; }
    // The spawner tests need nothing but the guiding state, so the step markers are ignored.
    void SetGuidStepDes(GuidStepDesEnum, gh::Transform*) override {}
};

class SpawnerTest : public AgentsTest {
protected:
    // Each test gets its own folder, so the templates written by one test cannot be found by
    // another that expects them to be missing.
    gh::test::TempFolder folder;
    void SetUp() override {
        AgentsTest::SetUp();
        RegisterStateTypes(registry);
        gh::RegisterUiTypes(registry);
        // With the folder as a resource root, a path such as "Prefabs/AI/Car1" leads to the JSON
        // file that Templates writes there.
        resources.AddRoot(folder.Path());
    }
    // Templates "Prefabs/AI/<kind><n>" for n = 1..count.
    void Templates(const std::string& kind, int count) {
        // Templates has to run before Make, because a spawner looks for its templates while the
        // scene comes up. The numbers run from 1 without gaps, and the kind is written both into
        // the name and into AIEnum, since the skin number is what follows the kind in the name.
        std::filesystem::create_directories(folder.Path() / "Prefabs/AI");
        for (int n = 1; n <= count; ++n) {
            std::ofstream f(folder.Path() / ("Prefabs/AI/" + kind + std::to_string(n) + ".json"));
            f << R"({"objects": [{"name": ")" << kind << n
              << R"(", "components": [{"type": "OxAILerp", "fields": {"AIEnum": ")" << kind << R"("}}]}]})";
        }
    }
    // A hub, a route of one group of `seats` seats, and the spawner `spawner` (JSON components).
    void Make(const std::string& spawner, int seats = 50) {
        // The spawner text is pasted into an open components array that Make closes afterwards. A
        // caller can therefore end that object early and begin a second one, as the balloon test
        // does. The seats stand in a row at z = 30, one unit apart.
        std::string pts;
        for (int i = 0; i < seats; ++i)
            pts += std::string(i ? ", " : "") + R"({"name": "S)" + std::to_string(i) + R"(", "transform": {"pos": [)" +
                   std::to_string(i) + R"(, 0, 30]}, "components": [{"type": "TargetPoint"}]})";
        LoadScene(R"([{"name": "Hub", "components": [{"type": "GlobalData"}]},
            {"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
              {"name": "G", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkMP1"}}], "children": [)" + pts + R"(]}]},
            {"name": "Label", "components": [{"type": "Text"}]},
            {"name": "Spawner", "transform": {"pos": [5, 0, 5]}, "components": [)" + spawner + "]}]");
        hub = GlobalData::Instance;
        hub->saveDomain = std::make_shared<GameDataDomain>();
        // Marks the tutorial as finished by default, so tests about it have to turn it on
        // themselves.
        hub->saveMultiDomain->guid1Over = true;
        Step();  // the registry's first frame
    }
    // Spawned agents are told from other objects by the "(Clone)" in their names. The search
    // leaves out inactive objects, so agents already returned to their pool are not counted.
    int Spawned() {
        int n = 0;
        for (OxAILerp* a : gh::Object::FindObjectsOfType<OxAILerp>()) n += a->gameObject()->name.find("(Clone)") != std::string::npos;
        return n;
    }
    GlobalData* hub = nullptr;
};

// With nine skins and 900 draws, about 100 of each are expected, and the margin of 40 leaves room
// for chance while still catching a skin that is strongly favoured.
TEST_F(SpawnerTest, SkinsAreDrawnEvenlyAndTheTutorialGivesSkinOne) {
    Templates("Car", 9);
    Make(R"({"type": "AIPool", "fields": {"SpawnType": "Car", "TargetGroupList": [{"ref": "Routes/G"}]}})");
    auto* pool = Get<AIPool>("Spawner");
    EXPECT_EQ(pool->AICount, 9);
    EXPECT_EQ(pool->aiName, "Prefabs/AI/Car");
    std::map<int, int> skins;
    for (int i = 0; i < 900; ++i) {
        OxAILerp* a = pool->CreateOneWithTargetGroup(TargetEnum::ParkMP1, -1);
        ASSERT_NE(a, nullptr);
        ++skins[a->SkinIndex];
        // The seat is freed by hand because no frame runs in this loop. Without this the 50 seats
        // would be gone after 50 of the 900 spawns.
        if (TargetBase* t = a->CurTarget()) t->SetIsEmpty(true);
        a->gameObject()->SetActive(false);
    }
    ASSERT_EQ(skins.size(), 9u);
    for (const auto& [skin, n] : skins) EXPECT_NEAR(n, 100, 40) << skin;
    // The guide joins a scene that is already running, so the spawner has to look at the tutorial
    // state at each spawn and not just once at the start.
    registry.Register<GuidingForTest>("GuidingForTest");
    gh::SceneObject::Create("Guide")->AddComponent<GuidingForTest>();
    for (int i = 0; i < 20; ++i) {
        pool->CreateOne();
        EXPECT_EQ(pool->curAI->SkinIndex, 1);
        EXPECT_EQ(pool->curAI->transform()->position(), (gh::Vec3{5, 0, 5}));
        ASSERT_EQ(pool->curAI->AIState, AIStateEnum::ToTarget) << i;
        pool->curAI->CurTarget()->SetIsEmpty(true);
        pool->curAI->gameObject()->SetActive(false);
    }
}

// Both spawners ask for the same template, and the pool is kept under the template's path, so they
// share one entry. One template exists, so no pool is made for a second skin.
TEST_F(SpawnerTest, KindsShareTheirPoolsAndOneSkinKindsAlwaysGiveSkinOne) {
    Templates("PassengerVip", 1);
    Make(R"({"type": "AIPool", "fields": {"SpawnType": "PassengerVip", "TargetGroupList": [{"ref": "Routes/G"}]}},
            {"type": "AIPool", "fields": {"SpawnType": "PassengerVip"}})");
    auto& pools = Oxbow::OxPool::Instance();
    EXPECT_EQ(pools.ItemsToPool.count("Prefabs/AI/PassengerVip1"), 1u);
    EXPECT_EQ(pools.ItemsToPool.count("Prefabs/AI/PassengerVip2"), 0u);
    auto* pool = Get<AIPool>("Spawner");
    for (int i = 0; i < 5; ++i) {
        pool->CreateOne();
        EXPECT_EQ(pool->curAI->SkinIndex, 1);
    }
}

// With a delay of 0.5 and an interval of 1, agents appear at 0.5, 1.5 and 2.5 seconds. The checks
// at 0.45, 0.55 and 2.55 find none, one and three. Finish has been called once by 3.55.
TEST_F(SpawnerTest, TheSpawnRoutineKeepsItsIntervalsAndCallsFinish) {
    Templates("Passenger", 5);
    Make(R"({"type": "AIPool", "fields": {"SpawnType": "Passenger", "SpawnCount": 3, "SpawnTime": 1, "DelayTime": 0.5,
             "TargetGroupList": [{"ref": "Routes/G"}]}})");
    auto* pool = Get<AIPool>("Spawner");
    int finished = 0;
    pool->Create([&] { ++finished; });
    pool->SpawnTime = 100.0f;  // later changes do not change the routine's waits
    StepSeconds(0.45f);
    EXPECT_EQ(Spawned(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Spawned(), 1);
    StepSeconds(2.0f);
    EXPECT_EQ(Spawned(), 3);
    // The routine counts SpawnCount down as it spawns, so it reads zero at the end, and
    // RestorePool is what makes the spawner ready for another round.
    EXPECT_EQ(pool->SpawnCount, 0);
    StepSeconds(1.0f);
    EXPECT_EQ(finished, 1);
    pool->RestorePool();
    EXPECT_EQ(pool->SpawnCount, 3);
    // SetSpawnCount also changes the number that RestorePool goes back to, while writing the field
    // directly does not: after the field is set to 0, the restore gives 1.
    pool->SetSpawnCount(1);
    pool->SpawnCount = 0;
    pool->RestorePool();
    EXPECT_EQ(pool->SpawnCount, 1);
}

TEST_F(SpawnerTest, TheSecondMapRefreshGivesTwoByTheCarShareChance) {
    Templates("indiarw", 3);
    Make(R"({"type": "AIPool", "fields": {"SpawnType": "indiarw", "SpawnCount": 1, "TargetGroupList": [{"ref": "Routes/G"}]}})");
    auto* pool = Get<AIPool>("Spawner");
    hub->saveMultiDomain->sceneNum = 2;
    std::map<int, int> counts;
    for (int i = 0; i < 200; ++i) {
        // Each round restores the count, lets Create settle on one or two, and reads the result at
        // once. Stopping the routines keeps an earlier round from spawning or counting down during
        // a later one.
        pool->RestorePool();
        pool->Create([] {});
        ++counts[pool->SpawnCount];
        pool->StopAllRoutines();
    }
    const int share = hub->GetCarShareProbability();
    // A share of 0 or 100 leaves a single possible result; anything between should produce both
    // one and two over 200 rounds. The share is read from the hub so that the test follows its
    // value.
    EXPECT_EQ(counts.size(), share > 0 && share < 100 ? 2u : 1u);
    for (const auto& [n, times] : counts) EXPECT_TRUE(n == 1 || n == 2);
}

// The same group is both the destination and the watched group, so the spawner fills its three
// seats and then stops itself. A SpawnCount of -1 sets no limit, which leaves the full group as
// the reason for stopping.
TEST_F(SpawnerTest, ATimedSpawnerFreezesWhileItsWatchedGroupsAreFull) {
    Templates("Passenger", 5);
    Make(R"({"type": "AIPoolAuto", "fields": {"SpawnType": "Passenger", "SpawnCount": -1, "SpawnTime": 2,
             "TargetGroupList": [{"ref": "Routes/G"}], "MonitorTargetGroupList": [{"ref": "Routes/G"}]}})", 3);
    // Spawns at 2, 4, 6 s; the group of three seats is then full and the timer stands still.
    StepSeconds(1.95f);
    EXPECT_EQ(Spawned(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Spawned(), 1);
    StepSeconds(4.0f);
    EXPECT_EQ(Spawned(), 3);
    auto* spawner = Get<AIPoolAuto>("Spawner");
    const float held = spawner->addTime;
    StepSeconds(5.0f);
    EXPECT_EQ(Spawned(), 3);
    EXPECT_FLOAT_EQ(spawner->addTime, held);
    Get<TargetBase>("S1")->SetIsEmpty(true);  // a seat frees up
    // The timer goes on from where it stopped, so the wait left is the interval of 2 less the time
    // held, plus 0.05 to get past the moment. A timer that began again from zero would be too late
    // for this check.
    StepSeconds(2.05f - held);
    EXPECT_EQ(Spawned(), 4);
}

TEST_F(SpawnerTest, TheCountdownStartsBetweenItsRandomExtremes) {
    Templates("Passenger", 5);
    // The extra delay is random, so the scene is built five times and the limits are checked for
    // every draw.
    for (int run = 0; run < 5; ++run) {
        Make(R"({"type": "AIPoolAuto", "fields": {"SpawnType": "Passenger", "SpawnCount": -1, "SpawnTime": 10,
                 "DelayTime": 3, "ShowTimeDown": true, "MoveTime": 5, "TimeDownText": {"ref": "Label"},
                 "TargetGroupList": [{"ref": "Routes/G"}]}})");
        Step();
        auto* s = Get<AIPoolAuto>("Spawner");
        EXPECT_GE(s->randomDelayTime, 0.0f);
        EXPECT_LE(s->randomDelayTime, 60.0f);
        // The countdown covers the delay, the interval and the travel time: 3 + 10 + 5 = 18, plus
        // the random part.
        EXPECT_NEAR(s->CurTimeDown, 18.0f + s->randomDelayTime, 0.05f);
        // The spawn itself comes before the travel time, so MoveTime is left out: with a random
        // part from 0 to 60 it falls between 3 + 0 + 10 = 13 and 3 + 60 + 10 = 73 seconds.
        const float firstSpawnAt = 3.0f + s->randomDelayTime + 10.0f;
        EXPECT_GE(firstSpawnAt, 13.0f);
        EXPECT_LE(firstSpawnAt, 73.0f);
        StepSeconds(1.0f);
        // The label shows whole seconds, rounded to the nearest and not cut off, so 17.6 reads as
        // 18.
        EXPECT_EQ(Get<gh::Text>("Label")->text(),
                  Oxbow::OxStringFormat::Instance().TimeFormat(static_cast<std::int64_t>(std::nearbyint(s->CurTimeDown))));
    }
}

TEST_F(SpawnerTest, ABalloonTapSpawnsEvenWhenFullAndDestroyingOneCompanionSilencesNoOther) {
    Templates("Passenger", 5);
    // This text closes the first spawner's components and opens the object Second, whose end is
    // supplied by Make. The spawner is disabled and has an interval of 1000 seconds, so a new
    // agent can come only from the balloon.
    Make(R"({"type": "AIPoolAuto", "fields": {"SpawnType": "Passenger", "SpawnCount": -1, "SpawnTime": 1000, "enableSpawn": false,
             "TargetGroupList": [{"ref": "Routes/G"}], "MonitorTargetGroupList": [{"ref": "Routes/G"}]}},
            {"type": "ActionCarPoolAuto", "fields": {"carParkLvUpType": "PassengerSpawnTime", "IsBalloon": true}}]},
           {"name": "Second", "components": [{"type": "AIPoolAuto", "fields": {"SpawnType": "Passenger", "enableSpawn": false}},
            {"type": "ActionCarPoolAuto", "fields": {"carParkLvUpType": "PassengerSpawnTime"}})", 1);
    Step();
    // With its one seat taken, the watched group is full, which would hold back a timed spawn. The
    // tap has to get past that.
    Get<TargetBase>("S0")->SetIsEmpty(false);
    auto& bus = Oxbow::OxMessageT::Instance();
    bus.SendMessage(TypeOfMessage::ClickBalloon, "");
    EXPECT_EQ(Spawned(), 1);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Get<AIPoolAuto>("Spawner")->SpawnTime, hub->GetPassengerSpawnTime());
    // The second stream's companion goes; the first still hears both its keys.
    gh::Object::Destroy(gh::SceneObject::Find("Second")->GetComponent<ActionCarPoolAuto>());
    Step();
    // The interval is set to another value first, so the check after the message shows that the
    // remaining companion really wrote it again. The tap that follows tests its other key.
    Get<AIPoolAuto>("Spawner")->SpawnTime = 1.0f;
    bus.SendMessage(TypeOfMessage::PassengerSpawnTime, "");
    EXPECT_FLOAT_EQ(Get<AIPoolAuto>("Spawner")->SpawnTime, hub->GetPassengerSpawnTime());
    bus.SendMessage(TypeOfMessage::ClickBalloon, "");
    EXPECT_EQ(Spawned(), 2);
}

// The trigger lets the spawner work off its two agents, one a second, and then switches it off. If
// the tutorial is not over, the trigger removes the whole spawner object instead, which the last
// lines see within two frames.
TEST_F(SpawnerTest, TheTriggerRunsOnlyAfterTheTutorial) {
    Templates("Passenger", 5);
    Make(R"({"type": "AIPoolAuto", "fields": {"SpawnType": "Passenger", "SpawnCount": 2, "SpawnTime": 1,
             "TargetGroupList": [{"ref": "Routes/G"}]}}, {"type": "AIPoolAutoTrigger"})");
    StepSeconds(2.1f);
    EXPECT_FALSE(Get<AIPoolAuto>("Spawner")->enableSpawn);
    EXPECT_EQ(Spawned(), 2);
    hub->saveMultiDomain->guid1Over = false;
    Step();
    Step();
    EXPECT_EQ(gh::SceneObject::Find("Spawner"), nullptr);
}

// The spawner is set up for five agents, one a second, yet none appears in three seconds: the
// companion holds it back until there is a boost. The message then takes the number from the hub.
TEST_F(SpawnerTest, TemporaryWorkersFollowTheBoost) {
    Templates("Passenger", 5);
    Make(R"({"type": "AIPoolAuto", "fields": {"SpawnType": "Passenger", "SpawnCount": 5, "SpawnTime": 1,
             "TargetGroupList": [{"ref": "Routes/G"}]}}, {"type": "ActionTempWorker"})");
    StepSeconds(3.0f);
    EXPECT_EQ(Spawned(), 0) << "no boost, no workers";
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::UpdateTempWorkerCount, "");
    EXPECT_EQ(Get<AIPoolAuto>("Spawner")->SpawnCount, hub->GetTempWorkerCount());
}

TEST_F(SpawnerTest, AStrandedSpawnRetriesItsFirstGroupEverySecond) {
    Templates("Passenger", 5);
    Make(R"({"type": "AIPool", "fields": {"SpawnType": "Passenger", "TargetGroupList": [{"ref": "Routes/G"}]}})", 1);
    Get<TargetBase>("S0")->SetIsEmpty(false);
    auto* pool = Get<AIPool>("Spawner");
    pool->CreateOne();
    OxAILerp* a = pool->curAI.Get();
    EXPECT_EQ(a->AIState, AIStateEnum::Waiting);
    // Two retries fall into this time and both find the seat taken, so the agent keeps waiting.
    // After the seat is freed, 1.05 seconds is long enough for one more retry to succeed.
    StepSeconds(2.1f);
    EXPECT_EQ(a->AIState, AIStateEnum::Waiting);
    Get<TargetBase>("S0")->SetIsEmpty(true);
    StepSeconds(1.05f);
    EXPECT_EQ(a->AIState, AIStateEnum::ToTarget);
    EXPECT_EQ(a->CurTarget(), Get<TargetBase>("S0"));
    // One that never gets a point goes back to its pool after a while.
    gh::LogCapture log;
    // The first agent now holds the only seat, so this one can never get a point. Its return to
    // the pool after about a minute keeps stranded agents from piling up at the spawner.
    pool->CreateOne();
    OxAILerp* b = pool->curAI.Get();
    StepSeconds(62.0f);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("back to its pool"));
}

// No templates are written, so the lookup fails while the scene loads and is logged there. The
// three spawn attempts that follow must do nothing, return null where a result is expected, and
// log one message between them.
TEST_F(SpawnerTest, AMissingTemplateLogsOnceAndSpawnsNothing) {
    gh::LogCapture log;
    Make(R"({"type": "AIPool", "fields": {"SpawnType": "TestPassenger", "TargetGroupList": [{"ref": "Routes/G"}]}})");
    EXPECT_TRUE(log.Contains("no agent template at \"Prefabs/AI/TestPassenger1\""));
    auto* pool = Get<AIPool>("Spawner");
    pool->CreateOne();
    pool->CreateOne();
    EXPECT_EQ(pool->CreateOneWithTargetGroup(TargetEnum::ParkMP1, 2), nullptr);
    EXPECT_EQ(log.Count("cannot spawn"), 1);
    EXPECT_EQ(Spawned(), 0);
}

}  // namespace
}  // namespace agentstest
