// The first map's car line: which answers a car body keeps, arrival and hand-over, the sale at the
// end of the built line, the spawner's credits, the names and poses of new bodies, and whole runs
// through every station, also with long frames.
#include <gtest/gtest.h>

#include "src/factory/line/CarMove.h"
#include "src/factory/line/MachineCreateManager.h"
#include "src/factory/stations/MachineCallbackBase.h"
#include "src/factory/stations/MachineStations.h"
#include "src/framework/OxPool.h"
#include "tests/factory/FactoryFixture.h"

namespace factory_test {
namespace {

class CarLineTest : public FactoryFixture {
protected:
    void Open(int level, const MapPlan& p = {}) {
        LoadMap(p);
        for (int n = 2; n <= level; ++n) Send("switchLevel", std::to_string(n));
    }
    // A body from the pool at a path point, facing down the line, not yet updated.
    CarMove* BodyAt(const gh::Vec3& where) {
        gh::SceneObject* body = Oxbow::OxPool::Instance().Create("Car_Pool");
        body->transform()->SetPosition(where);
        body->transform()->SetRotation(gh::Quat(0, 1, 0, 0));
        body->SetActive(true);
        auto* car = body->GetComponent<CarMove>();
        car->BeginLife();
        return car;
    }
    gh::Vec3 TriggerOf(int station, int line = 1) {
        return Slot(station, line)->transform()->GetChild(0)->position();
    }
    gh::SceneObject* Trigger(int station, int line = 1) {
        return Slot(station, line)->transform()->GetChild(0)->gameObject();
    }
    MachineBase* Base(int station, int line = 1) { return FirstMapStation(*Slot(station, line), station); }
    int CarsOnLine() {
        int n = 0;
        for (CarMove* c : gh::Object::FindObjectsOfType<CarMove>()) n += c->gameObject()->activeInHierarchy();
        return n;
    }
};

TEST_F(CarLineTest, WhichTriggerPointsAndSlotsABodyKeeps) {
    Open(3);
    const gh::Vec3 between = TriggerOf(2) + gh::Vec3{0, 0, 1.5f};  // just before station 2
    struct Case {
        const char* what;
        ProgressSpeedInSall stage;
        int station;        // whose trigger is heard
        bool hadTrigger;    // the body already has one
        bool keepsTrigger;  // the heard one becomes its trigger
        bool keepsSlot;
    };
    const Case cases[] = {
        {"ahead, its station", ProgressSpeedInSall::Link_2, 2, false, true, true},
        {"ahead, its station, had one", ProgressSpeedInSall::Link_2, 2, true, true, true},
        {"ahead, another station", ProgressSpeedInSall::Link_1, 2, true, false, false},
        {"ahead, another station, first", ProgressSpeedInSall::Link_1, 2, false, true, false},
        {"behind, its station", ProgressSpeedInSall::Link_1, 1, true, false, false},
        {"behind, its station, first", ProgressSpeedInSall::Link_1, 1, false, true, false},
        {"all done", ProgressSpeedInSall::Max, 2, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarMove* car = BodyAt(between);
        car->progressSpeedInSall = c.stage;
        gh::SceneObject* old = Trigger(3);
        if (c.hadTrigger) car->triggerPoint = old;
        car->TakeTrigger(Trigger(c.station));
        car->TakeSlot(Slot(c.station, 1));
        EXPECT_EQ(car->triggerPoint.Get(), c.keepsTrigger ? Trigger(c.station) : old);
        EXPECT_EQ(car->receiveMachine.Get(), c.keepsSlot ? Slot(c.station, 1) : nullptr);
        if (c.keepsSlot) {
            EXPECT_EQ(car->machineProperty->gameObject(), Slot(c.station, 1));
        }
        Oxbow::OxPool::Instance().Destory(car->gameObject());
    }
}

TEST_F(CarLineTest, ArrivalHandsTheBodyToAFreeSlotOnly) {
    Open(2);
    struct Case {
        const char* what;
        float before;  // distance before the trigger
        bool occupied;
        bool handed;
    };
    for (const Case& c :
         {Case{"within 1.2, free", 1.0f, false, true}, Case{"within 1.2, occupied", 1.0f, true, false},
          Case{"too far", 1.5f, false, false}}) {
        SCOPED_TRACE(c.what);
        CarMove* car = BodyAt(TriggerOf(2) + gh::Vec3{0, 0, c.before});
        car->progressSpeedInSall = ProgressSpeedInSall::Link_2;
        Base(2)->machineIsOccupied = c.occupied ? "已占用" : "未占用";
        Slot(2, 1)->GetComponent<Machine2_>()->car.Reset();
        car->TakeTrigger(Trigger(2));
        car->TakeSlot(Slot(2, 1));
        car->RefreshDistance();
        car->CheckArrival();
        EXPECT_EQ(car->isRun, c.handed ? "停止" : "运动");
        EXPECT_EQ(Slot(2, 1)->GetComponent<Machine2_>()->car.Get(), c.handed ? car->gameObject() : nullptr);
        EXPECT_EQ(Base(2)->machineIsOccupied, c.handed || c.occupied ? "已占用" : "未占用");
        EXPECT_EQ(Slot(2, 1)->GetComponent<gh::ClipPlayer>()->IsPlaying(), c.handed);
        Slot(2, 1)->GetComponent<gh::ClipPlayer>()->Stop();
        Oxbow::OxPool::Instance().Destory(car->gameObject());
    }
}

TEST_F(CarLineTest, ALongFrameDoesNotCarryABodyPastItsStation) {
    Open(2);
    CarMove* car = BodyAt(TriggerOf(1) + gh::Vec3{0, 0, 6.0f});
    car->nextPointIndex = 1;
    Step(0.5f);  // 8.5 units of travel in one frame
    EXPECT_EQ(car->isRun, "停止");
    EXPECT_EQ(Base(1)->machineIsOccupied, "已占用");
    EXPECT_LT(gh::Vec3::Distance(car->transform()->position(), TriggerOf(1)), 1.2f);
}

TEST_F(CarLineTest, ABodyIsSoldAtTheFirstUnbuiltPointForTheStationsItPassed) {
    Open(3);
    CarMove* car = BodyAt(TriggerOf(3));
    car->nextPointIndex = StationPoint(plan, 3) + 1;
    car->progressSpeedInSall = ProgressSpeedInSall::Link_4;  // passed stations 1 to 3
    Base(3)->machineIsOccupied = "已占用";
    StepSeconds(1.0f);
    EXPECT_FALSE(car->gameObject()->activeSelf());
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].text, "6");                                              // 1 + 2 + 3
    EXPECT_EQ(sales[0].over, "P" + std::to_string(StationPoint(plan, 3) + 1));  // the last point of level 3
    EXPECT_EQ(record->currency.money, "6");
    // Reset for the next life: at the start, bare body only.
    EXPECT_EQ(car->progressSpeedInSall, ProgressSpeedInSall::Link_1);
    EXPECT_EQ(car->nextPointIndex, 0);
    EXPECT_TRUE(car->transform()->GetChild(0)->gameObject()->activeSelf());
    for (int n = 1; n < car->transform()->childCount(); ++n)
        EXPECT_FALSE(car->transform()->GetChild(n)->gameObject()->activeSelf()) << n;
    EXPECT_FALSE(car->triggerPoint);
    EXPECT_FALSE(car->receiveMachine);
}

TEST_F(CarLineTest, TheSaleHappensOnceWithTheLevelEndParticlesAndSound) {
    Open(2);
    Step();
    CarMove* car = BodyAt(PointPos(plan, 7));
    car->nextPointIndex = 8;  // the first point of level 3: not built
    car->progressSpeedInSall = ProgressSpeedInSall::Link_3;
    for (int i = 0; i < 3; ++i) car->NextPoint();
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].text, "3");
    EXPECT_EQ(record->currency.money, "3");
    for (int k = 1; k <= 3; ++k) {
        gh::ParticleSystem* ps = FindAny("LevelEnd" + std::to_string(k))->GetComponent<gh::ParticleSystem>();
        EXPECT_EQ(ps->isPlaying(), k <= 2) << k;  // only the built levels' points
    }
    EXPECT_EQ(Oxbow::OxAudio::soundDic.count("Audios/SoundFX/回收部件/MoneyChange"), 1u);
}

TEST_F(CarLineTest, ABodyWithNoStationDoneSellsForNothing) {
    Open(1);
    CarMove* car = BodyAt(TriggerOf(1) + gh::Vec3{0, 0, -1.0f});
    car->nextPointIndex = 4;
    Base(1)->machineIsOccupied = "已占用";
    StepSeconds(1.0f);
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].text, "0");
    EXPECT_EQ(record->currency.money, "0");
}

TEST_F(CarLineTest, TheLineEndsAfterItsLastPointAndAShortPathAtItsEnd) {
    struct Case {
        int points;
        const char* soldOver;
        int logs;
    };
    for (const Case& c : {Case{33, "P32", 0}, Case{30, "P29", 1}}) {
        SCOPED_TRACE(c.points);
        sales.clear();
        MapPlan p;
        p.pathPoints = c.points;
        Open(9, p);
        gh::LogCapture log;
        CarMove* car = BodyAt(PointPos(p, 27));
        car->nextPointIndex = 28;
        car->progressSpeedInSall = ProgressSpeedInSall::Max;
        for (int k = 1; k <= 9; ++k) Base(k)->machineIsOccupied = "已占用";
        StepSeconds(3.0f);
        ASSERT_EQ(sales.size(), 1u);
        EXPECT_EQ(sales[0].over, c.soldOver);
        EXPECT_EQ(sales[0].text, "45");
        EXPECT_EQ(log.Count("fewer than the line needs"), c.logs);
        engine.sceneManager().AddScene("Empty", [](gh::Scene&) { return true; });
        engine.sceneManager().LoadScene("Empty");
        LevelDataManager::DestroyLevelDataMAnager();
        CarPartController::DestroySingleCarPartController();
        Oxbow::OxPool::Instance().DestroyAllPools();
        Oxbow::OxMessageT::DestroyOxMessageT();
        Step();
        scenes->sceneDomainDict.clear();
        table = std::make_shared<Table>();
    }
}

TEST_F(CarLineTest, TheSpawnerSpendsOneCreditASecond) {
    Open(1);
    CarPartController& spawner = CarPartController::Instance();
    EXPECT_EQ(spawner.count, 1);
    Send("CreateNew", "Machine1");
    Send("CreateNew", "Machine1");
    EXPECT_EQ(spawner.count, 3);
    StepSeconds(0.9f);
    EXPECT_EQ(CarsOnLine(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(CarsOnLine(), 1);
    EXPECT_EQ(spawner.count, 2);
    StepSeconds(1.0f);
    EXPECT_EQ(CarsOnLine(), 2);

    // A credit spent while station 1 is full brings no body.
    for (int j = 1; j <= 3; ++j) Base(1, j)->machineIsOccupied = "已占用";
    const int before = CarsOnLine();
    StepSeconds(1.05f);
    EXPECT_EQ(spawner.count, 0);
    EXPECT_LE(CarsOnLine(), before);
}

TEST_F(CarLineTest, TheSpareCreditComesAfter120SecondsWhenStationOneHasRoom) {
    Open(1);
    CarPartController& spawner = CarPartController::Instance();
    Base(1)->machineIsOccupied = "已占用";  // full: nothing comes, the timer runs on
    StepSeconds(2.0f);
    EXPECT_EQ(spawner.count, 0);
    spawner.extra_Time = 119.5f;
    StepSeconds(1.0f);
    EXPECT_EQ(spawner.count, 0);
    EXPECT_GT(spawner.extra_Time, 120.0f);
    Base(1)->machineIsOccupied = "未占用";
    Step();
    EXPECT_EQ(spawner.count, 1);
    EXPECT_NEAR(spawner.extra_Time, 1.0f, 0.02f);
}

TEST_F(CarLineTest, NewBodiesAreNamedInOrderAndPlacedAtTheStart) {
    Open(1);
    MachineCreateManager& maker = MachineCreateManager::Instance();
    for (int i = 1; i <= 3; ++i) maker.MachineCreateInit();
    for (int i = 1; i <= 3; ++i) {
        gh::SceneObject* body = gh::SceneObject::Find("Car" + std::to_string(i));
        ASSERT_NE(body, nullptr) << i;
        EXPECT_EQ(body->transform()->parent()->gameObject()->name, "CarList");
        EXPECT_EQ(body->GetComponent<CarMove>()->isRun, "运动");
    }
    gh::Transform* first = gh::SceneObject::Find("Car1")->transform();
    EXPECT_NEAR(gh::Vec3::Distance(first->position(), {-38.0f, 1.204f, 65.46f}), 0.0f, 1e-4f);
    const gh::Vec3 forward = first->forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f);  // a half turn about the vertical axis
    EXPECT_NEAR(gh::Quat::Dot(first->rotation(), first->rotation()), 1.0f, 1e-4f);
}

TEST_F(CarLineTest, ABodyFromAMissingPoolIsSkipped) {
    Open(1);
    Oxbow::OxPool::Instance().DestroyAllPools();
    gh::LogCapture log;
    MachineCreateManager::Instance().MachineCreateInit();
    EXPECT_TRUE(log.Contains("OxPool.Get(Car_Pool) not exist!"));
    EXPECT_EQ(MachineCreateManager::Instance().flag, 0);
}

TEST_F(CarLineTest, AReusedBodyStartsWithoutItsOldTargets) {
    Open(1);
    CarMove* car = BodyAt(TriggerOf(1));
    car->triggerPoint = Trigger(1);
    car->receiveMachine = Slot(1, 1);
    car->isFrontOfMe = true;
    Oxbow::OxPool::Instance().Destory(car->gameObject());
    MachineCreateManager::Instance().MachineCreateInit();
    EXPECT_TRUE(car->gameObject()->activeSelf());
    EXPECT_FALSE(car->receiveMachine);
    EXPECT_FALSE(car->isFrontOfMe);
}

// Whole runs: every body is served by every built station in order and sold for the built line.
class CarLineRunTest : public CarLineTest, public ::testing::WithParamInterface<float> {};

TEST_P(CarLineRunTest, BodiesAreServedByEveryStationAndSoldForTheBuiltLine) {
    Open(9);
    auto* worker = gh::SceneObject::Create("Worker")->AddComponent<StubWorker>();
    std::vector<std::string> handed;
    auto* ear = gh::SceneObject::Create("Ear")->AddComponent<gh::ParticleSystem>();
    for (int k = 1; k <= 9; ++k)
        Oxbow::OxMessageT::Instance().RegisterEvent_M(
            "Machine" + std::to_string(k) + "_1",
            Oxbow::OxMessageT::MessageDelegateCar(ear,
                                                  [&handed, k](gh::SceneObject* car) {
                                                      handed.push_back(car->name + ">" + std::to_string(k));
                                                  }),
            Oxbow::DelegeteType::SINGULAR);
    const float dt = GetParam();
    StepSeconds(40.0f, dt);
    ASSERT_GE(sales.size(), 3u);
    for (const Sale& s : sales) {
        EXPECT_EQ(s.text, "45");
        EXPECT_EQ(s.over, "P32");
    }
    // Car1 went through the stations in order.
    std::vector<std::string> first;
    for (const auto& h : handed)
        if (h.rfind("Car1>", 0) == 0) first.push_back(h);
    ASSERT_GE(first.size(), 9u);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(first[static_cast<std::size_t>(k - 1)], "Car1>" + std::to_string(k));
    EXPECT_GE(worker->resumes, 9);
    EXPECT_EQ(hub->usedMachineOccupiedNum, [] {
        int paused = 0;
        for (MachineBase* m : gh::Object::FindObjectsOfType<MachineBase>()) paused += m->EnableAIProcess;
        return paused;
    }());
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, CarLineRunTest, ::testing::Values(1.0f / 60.0f, 0.25f));

}  // namespace
}  // namespace factory_test
