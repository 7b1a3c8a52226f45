// The second map's stations and car line: the end of each clip on both stage fields, the clip
// events, the look-ahead, effects, the spawner's 150-second spare credit, the sale on the 22-point
// path, the names and poses of new bodies, the workers' pause pairs and whole runs.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/world/MeshRenderer.h"
#include "src/agents/actions/ActionAnimMachine.h"
#include "src/factory/line/AssemblyMove.h"
#include "src/factory/line/CarPartCreate.h"
#include "src/factory/stations/MachineCallBack.h"
#include "src/framework/OxPool.h"
#include "tests/factory/FactoryFixture.h"

namespace factory_test {
namespace {

// Drives second-map slots and bodies directly: HandTo puts a body straight into a slot, while
// BodyAt sets one free on the path.
class IndiaLineTest : public FactoryFixture {
protected:
    // With 22 points the path ends at P21, three points after station 9's trigger at P18.
    static MapPlan Plan() {
        MapPlan p;
        p.map = 2;
        p.pathPoints = 22;
        return p;
    }
    // Level 1 needs no message, so Open(1) sends none; higher levels are opened one by one in
    // rising order, as in play.
    void Open(int level, MapPlan p = Plan()) {
        LoadMap(p);
        for (int n = 2; n <= level; ++n) Send("switchLevel", std::to_string(n));
    }
    IndiaMachineBase* Base(int station, int line = 1) {
        return Slot(station, line)->GetComponent<IndiaMachineBase>();
    }
    AssemblyMove* HandTo(int station, int line = 1) {
        gh::SceneObject* body = Oxbow::OxPool::Instance().Create("carCreate_Pool");
        body->transform()->SetParent(gh::SceneObject::FindWithTag("IndiaCarList")->transform());
        body->SetActive(true);
        Oxbow::OxMessageT::Instance().SendMessage_M(
            "Machine" + std::to_string(station) + "_" + std::to_string(line), body);
        return body->GetComponent<AssemblyMove>();
    }
    // Position comes before activation and BeginLife, so the body begins its life where the test
    // wants it and not where the pool left it.
    AssemblyMove* BodyAt(const gh::Vec3& where) {
        gh::SceneObject* body = Oxbow::OxPool::Instance().Create("carCreate_Pool");
        body->transform()->SetPosition(where);
        body->SetActive(true);
        auto* car = body->GetComponent<AssemblyMove>();
        car->BeginLife();
        return car;
    }
    // The part is a child index of the body, and only its own flag is read.
    static bool PartShown(AssemblyMove* car, int n) {
        return car->transform()->GetChild(n)->gameObject()->activeSelf();
    }
};

TEST_F(IndiaLineTest, EachStationsEndSetsBothStageFields) {
    Open(9);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        AssemblyMove* car = HandTo(k);
        // Body and slot are put into the states that End must change, so an End that did nothing
        // would fail the checks below.
        car->isMove() = "停止";
        Base(k)->machineIsOccupiedState = "已占用";
        // Only the end of station 1's clip adds a spawn credit; the other eight must leave the
        // count as it was.
        const int credits = CarPartManager::Instance().partCount;
        Slot(k, 1)->GetComponent<MachineCallBack>()->End();
        EXPECT_EQ(static_cast<int>(car->processFlow), k);
        EXPECT_EQ(static_cast<int>(car->progressSpeedInSall), k);
        EXPECT_EQ(car->isMove(), "运动");
        EXPECT_EQ(Base(k)->machineIsOccupiedState, "未占用");
        EXPECT_EQ(CarPartManager::Instance().partCount, credits + (k == 1 ? 1 : 0));
        // Gives the body back to the pool, so the bodies of earlier stations do not pile up in the
        // scene.
        Oxbow::OxPool::Instance().Destory(car->gameObject());
    }
    AssemblyMove* car = HandTo(9);
    Slot(9, 1)->GetComponent<MachineCallBack>()->End();
    EXPECT_EQ(car->processFlow, ProcessFlow::Max);
    EXPECT_EQ(car->progressSpeedInSall, ProgressSpeedInSall::Max);
}

TEST_F(IndiaLineTest, PartsShownAndHiddenByEachStation) {
    Open(9);
    struct Case {
        int station;
        const char* op;
        std::vector<int> carShown, carHidden;
        std::vector<std::string> slotShown, slotHidden;
    };
    // Each row names a station, the clip event it receives, the body parts it must show and hide,
    // and the slot parts it must show and hide. Parts left out of a row are not checked.
    const Case cases[] = {
        {1, "ShowOtherParts", {1}, {0}, {}, {}},
        {2, "ShowOtherPartsTmp", {2}, {}, {}, {}},
        {2, "ShowOrHideTime1", {}, {1}, {"Bone008/India_Prefab"}, {}},
        {2, "ShowOrHideTime2", {}, {}, {"Bone008/India_Prefab(1)"}, {"G", "Bone008/India_Prefab"}},
        {2, "ShowOrHideTime3", {1, 2}, {}, {}, {"Bone008/India_Prefab(1)"}},
        {2, "ShowOrHideTime4", {}, {}, {"G"}, {}},
        {3, "ShowOrHideTmp", {}, {}, {"Bone026/Bone020"}, {"G"}},
        {3, "ShowOrHide_M", {3}, {}, {"G"}, {"Bone026/Bone020"}},
        {4, "ShowOrHideTest1", {}, {1, 2}, {"Bone028/Car_Prefab1"}, {}},
        {4, "ShowOrHideTest2", {1, 2}, {}, {}, {"Bone028/Car_Prefab1"}},
        {4, "ShowOrHide_M", {4}, {}, {}, {}},
        {5, "ShowTmp", {5}, {}, {}, {}},
        {5, "ShowOrHide_M", {5, 6}, {}, {}, {"Bone033"}},
        {5, "ShowOrHidetmp2", {}, {}, {"Bone033"}, {"G_01", "G_02"}},
        {5, "ShowOrHidetmp7", {}, {}, {"G_01", "G_02"}, {}},
        {6, "ShowOrHide_M", {7, 8, 9}, {}, {}, {"Bone058"}},
        {6, "ShowTmpSixth", {7}, {}, {}, {}},
        {6, "ShowOrHidetmp2", {}, {}, {"Bone058"}, {"G_01", "G_02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.station) + " " + c.op);
        AssemblyMove* car = HandTo(c.station);
        gh::Transform* slot = Slot(c.station, 1)->transform();
        // Every listed part is first set to the opposite of what is expected, so it can pass only
        // if the event really changes it.
        for (int n : c.carShown) car->transform()->GetChild(n)->gameObject()->SetActive(false);
        for (int n : c.carHidden) car->transform()->GetChild(n)->gameObject()->SetActive(true);
        for (const auto& p : c.slotShown) slot->Find(p)->gameObject()->SetActive(false);
        for (const auto& p : c.slotHidden) slot->Find(p)->gameObject()->SetActive(true);
        // The event is sent by name, as a clip would send it, and the result must be exactly 1
        // before the parts are looked at.
        ASSERT_EQ(registry.SendMessage(*Slot(c.station, 1), c.op), 1);
        for (int n : c.carShown) EXPECT_TRUE(PartShown(car, n)) << n;
        for (int n : c.carHidden) EXPECT_FALSE(PartShown(car, n)) << n;
        for (const auto& p : c.slotShown) EXPECT_TRUE(slot->Find(p)->gameObject()->activeSelf()) << p;
        for (const auto& p : c.slotHidden) EXPECT_FALSE(slot->Find(p)->gameObject()->activeSelf()) << p;
        Oxbow::OxPool::Instance().Destory(car->gameObject());
    }
    // Station 2's "G" stays hidden from ShowOrHideTime2 until ShowOrHideTime4.
    AssemblyMove* car = HandTo(2);
    // The table sets up the parts before each event and so cannot see state carried from one event
    // to the next; this sequence can.
    auto* two = Slot(2, 1)->GetComponent<IndiaMachine2_>();
    two->ShowOrHideTime2();
    two->ShowOrHideTime3();
    EXPECT_FALSE(Slot(2, 1)->transform()->Find("G")->gameObject()->activeSelf());
    two->ShowOrHideTime4();
    EXPECT_TRUE(Slot(2, 1)->transform()->Find("G")->gameObject()->activeSelf());
    (void)car;
}

TEST_F(IndiaLineTest, ThePaintingStationPaintsOnePart) {
    Open(9);
    AssemblyMove* car = HandTo(7);
    auto* painter = Slot(7, 1)->GetComponent<IndiaMachine7_>();
    // The same seed is set twice: the first run predicts the three numbers, the second lets the
    // station draw them. The declarations are evaluated left to right, so red, green and blue
    // match only if the station draws in that order.
    gh::Random::InitState(3);
    const float r = gh::Random::value(), g = gh::Random::value(), b = gh::Random::value();
    gh::Random::InitState(3);
    painter->ChangeParticleColor();
    for (const char* nozzle : {"FX/penqi", "FX/penqi (1)"})
        EXPECT_TRUE(Slot(7, 1)
                        ->transform()
                        ->Find(nozzle)
                        ->gameObject()
                        ->GetComponent<gh::ParticleSystem>()
                        ->isPlaying());
    // The paint arrives about a second after the call, so the wait must be longer than that.
    StepSeconds(1.1f);
    gh::Material& m =
        car->transform()->GetChild(4)->gameObject()->GetComponent<gh::MeshRenderer>()->material();
    EXPECT_EQ(m.color, gh::Color(r, g, b, 1.0f));
    // Emission is 0.6 of the paint: a red of 0.5 gives 0.3. The second painting below uses these
    // darker values as its base colour.
    EXPECT_EQ(m.GetColor("_EmissionColor"), gh::Color(0.6f * r, 0.6f * g, 0.6f * b, 1.0f));
    EXPECT_EQ(car->transform()->GetChild(3)->gameObject()->GetComponent<gh::MeshRenderer>()->material().color,
              gh::Color::white());
    painter->ChangeColorTmp();  // paints again a second later with the darkened colour
    StepSeconds(1.1f);
    EXPECT_EQ(m.color, gh::Color(0.6f * r, 0.6f * g, 0.6f * b, 1.0f));
}

TEST_F(IndiaLineTest, TheLookAheadUsesTheSecondMapsRegistryAndKey) {
    Open(9);
    std::vector<std::string> asked;
    // The listener needs a component as its owner; a particle system serves only for that.
    auto* owner = gh::SceneObject::Create("Ear")->AddComponent<gh::ParticleSystem>();
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        "IndiaFindTriggerPoint",
        Oxbow::OxMessageT::MessageDelegate(owner, [&](const std::string& t) { asked.push_back(t); }),
        Oxbow::DelegeteType::SINGULAR);
    // full lists the stations marked occupied, and an empty expected means that no message may be
    // sent.
    struct Case {
        int station;
        std::vector<int> full;
        const char* expected;
    };
    // The search takes the nearest free station further on: from station 2 with 3 and 4 full it
    // reaches 5. Station 8 finds nothing when 9 is full, and station 9 has none after it.
    for (const Case& c :
         {Case{1, {}, "machine2"}, Case{2, {3, 4}, "machine5"}, Case{8, {9}, ""}, Case{9, {}, ""}}) {
        SCOPED_TRACE(c.station);
        // The cases share one scene, so the marks of the previous case are cleared first.
        for (int k = 1; k <= 9; ++k) Base(k)->machineIsOccupiedState = "未占用";
        for (int k : c.full) Base(k)->machineIsOccupiedState = "已占用";
        asked.clear();
        // The argument here is the station number less one, so station 8 passes 7; it is not one
        // of the slot ids that the fixture counts from 9.
        Slot(c.station, 1)
            ->GetComponent<MachineCallBack>()
            ->IndiaFindTriggerPointWhenEnd(static_cast<TypeOfIndiaMachine>(c.station - 1));
        if (std::string(c.expected).empty())
            EXPECT_TRUE(asked.empty());
        else
            EXPECT_EQ(asked, std::vector<std::string>{c.expected});
    }
}

TEST_F(IndiaLineTest, EffectsOfTheSecondMapsSlots) {
    Open(9);
    Step();
    // Child 1 is the slot's Effect. It must play for stations 1 and 7 and stay still for 8 and 9.
    for (int k : {1, 7, 8, 9}) {
        SCOPED_TRACE(k);
        Base(k)->EffectController();
        EXPECT_EQ(Slot(k, 1)
                      ->transform()
                      ->GetChild(1)
                      ->gameObject()
                      ->GetComponent<gh::ParticleSystem>()
                      ->isPlaying(),
                  k <= 7);
    }
    // The clip event plays the worker effect; the first map's call through the workers' interface
    // reads fields this map never sets: logged, nothing plays.
    gh::ParticleSystem* worker =
        Slot(2, 1)->transform()->GetChild(0)->gameObject()->GetComponent<gh::ParticleSystem>();
    gh::LogCapture log;
    // The cast picks the version that the workers' interface reaches. This check has to come
    // before the message below, which starts the same particle system.
    static_cast<AgentStation*>(Base(2))->NPCEffectController();
    EXPECT_FALSE(worker->isPlaying());
    EXPECT_TRUE(log.Contains("no NPCEffect_root to play the effect on"));
    registry.SendMessage(*Slot(2, 1), "NPCEffectController");
    EXPECT_TRUE(worker->isPlaying());
}

TEST_F(IndiaLineTest, AWorkerResumesOnlyAPausedStation) {
    Open(1);
    IndiaMachineBase* slot = Base(1);
    // The same slot seen through the interface the workers use, so both views must agree about the
    // pause.
    AgentStation* station = slot;
    gh::SceneObject* point = gh::SceneObject::Create("WorkPoint");
    auto* action = point->AddComponent<ActionAnimMachineIndia>();
    action->AnimMachineIndia = Slot(1, 1);
    EXPECT_EQ(station->AgentOccupiedText(), "未占用");
    slot->PlayMachineAnim();
    action->LeaveAction(nullptr);  // a worker leaving before the pause
    EXPECT_EQ(hub->usedMachineOccupiedNum, 0);
    // 0.3 s lies between the pause event at 0.2 s and the end event at 0.4 s.
    StepSeconds(0.3f);  // the stub clip pauses at 0.2 s
    EXPECT_TRUE(station->AgentEnableAIProcess());
    EXPECT_EQ(hub->usedMachineOccupiedNum, 1);
    action->LeaveAction(nullptr);
    EXPECT_FALSE(station->AgentEnableAIProcess());
    EXPECT_EQ(hub->usedMachineOccupiedNum, 0);
    // Leaving again, or continuing a slot that is already running, must not count down a second
    // time; otherwise the hub's number would fall below zero.
    action->LeaveAction(nullptr);
    slot->ContinueMachineAnim();
    EXPECT_EQ(hub->usedMachineOccupiedNum, 0);
}

TEST_F(IndiaLineTest, TheSpareCreditFallsDueEvery150SecondsAndIsLostWhenStationOneIsFull) {
    Open(1);
    CarPartManager& spawner = CarPartManager::Instance();
    spawner.partCount = 0;
    Base(1)->machineIsOccupiedState = "已占用";
    spawner.addTime_ = 1.0f;  // the spawn step is past its first second
    // 0.1 s short of the 150, so the step of 0.2 s below carries the timer over the mark while
    // station 1 is full.
    spawner.extra_Time = 149.9f;
    StepSeconds(0.2f);
    EXPECT_EQ(spawner.partCount, 0);      // full: lost
    EXPECT_LT(spawner.extra_Time, 1.5f);  // the timer restarted anyway
    Base(1)->machineIsOccupiedState = "未占用";
    // The timer began below 1.5, so after 148 seconds it is still below 149.5 and no credit may
    // appear yet.
    StepSeconds(148.0f);
    EXPECT_EQ(spawner.partCount, 0);
    StepSeconds(1.5f);
    // Either count satisfies the check, so it does not matter whether the credit is still waiting
    // in partCount when the test looks.
    EXPECT_GE(spawner.partCount + static_cast<int>(CarPartCreate::Instance().sortPart), 1);
}

TEST_F(IndiaLineTest, ABodyIsSoldAfterPoint21OrAtTheFirstInactivePoint) {
    struct Case {
        int level;
        int startAt;
        ProgressSpeedInSall stage;
        const char* over;
        const char* text;
    };
    // With nine levels open the path ends at P21 and the price is 1 + 2 + ... + 9 = 45. With two
    // levels open P5 belongs to level 3 and is inactive, so the body is sold over P4 for 1 + 2 =
    // 3.
    for (const Case& c : {Case{9, 19, ProgressSpeedInSall::Max, "P21", "45"},
                          Case{2, 3, ProgressSpeedInSall::Link_3, "P4", "3"}}) {
        SCOPED_TRACE(c.over);
        sales.clear();
        Open(c.level);
        // The open stations are marked occupied because the body should drive on to its sale; P4
        // in the second case is also station 2's trigger point.
        for (int k = 1; k <= c.level; ++k) Base(k)->machineIsOccupiedState = "已占用";
        AssemblyMove* car = BodyAt(PointPos(plan, c.startAt));
        // The body stands on point startAt, so its next target is the one after; the index has to
        // agree with the position.
        car->nextPointIndex = c.startAt + 1;
        car->progressSpeedInSall = c.stage;
        car->processFlow = static_cast<ProcessFlow>(static_cast<int>(c.stage));
        StepSeconds(2.0f);
        ASSERT_EQ(sales.size(), 1u);
        EXPECT_EQ(sales[0].over, c.over);
        EXPECT_EQ(sales[0].text, c.text);
        // The body is read again after its sale and must be back at the first step, ready for
        // another run.
        EXPECT_EQ(car->processFlow, ProcessFlow::Flow_1);
        // Both cases load a map in the same engine, so the first map is left and the managers,
        // pools and message hub are dropped before the second is built.
        engine.sceneManager().AddScene("Empty", [](gh::Scene&) { return true; });
        engine.sceneManager().LoadScene("Empty");
        BuildingDataManager::DestroyBuildingDataManager();
        CarPartManager::DestroyCarPartManager();
        Oxbow::OxPool::Instance().DestroyAllPools();
        Oxbow::OxMessageT::DestroyOxMessageT();
        Step();
        // This destroys the entry that record points at, so record must not be read until the next
        // Open has run MakeHub.
        scenes->sceneDomainDict.clear();
        // With the old table, MakeHub would append its nine station rows a second time.
        table = std::make_shared<Table>();
    }
}

TEST_F(IndiaLineTest, NewBodiesAreNamedInOrderAndKeepTheirLastTurn) {
    Open(1);
    CarPartCreate& maker = CarPartCreate::Instance();
    maker.CarPartCreateInit();
    gh::SceneObject* first = gh::SceneObject::Find("carPart1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent()->gameObject()->tag, "IndiaCarList");
    // New bodies start 3 units before point 0, which lies at z 63.2.
    EXPECT_NEAR(gh::Vec3::Distance(first->transform()->position(), {-36.0f, 1.2f, 66.2f}), 0.0f, 1e-4f);
    const gh::Quat turned = gh::Quat::Euler(0, 90, 0);
    first->transform()->SetRotation(turned);
    // Destory hands the body back to the pool, and the next creation takes the same object. That
    // is why first can still be used below, now with the next number in its name and its rotation
    // untouched.
    Oxbow::OxPool::Instance().Destory(first);
    maker.CarPartCreateInit();
    EXPECT_EQ(first->name, "carPart2");
    EXPECT_LT(gh::Quat::Angle(first->transform()->rotation(), turned), 0.01f);
}

TEST_F(IndiaLineTest, AFreshBodyJudgesItsFirstTriggerByTheWayToItsNextPoint) {
    Open(1);
    // The template faces +Z, the line runs towards -Z: the stale heading would call station 1 behind.
    AssemblyMove* car = BodyAt({-36.0f, 1.2f, 66.2f});
    // The trigger is reported before the slot, the order in which a body meets them. Station 1
    // lies at z 57.2, 9 units ahead of this body on the way down the path.
    car->TakeTrigger(Slot(1, 1)->transform()->GetChild(0)->gameObject());
    car->TakeSlot(Slot(1, 1));
    EXPECT_TRUE(car->isFrontOfMe);
    EXPECT_EQ(car->receiveMachine.Get(), Slot(1, 1));
}

TEST_F(IndiaLineTest, AMissingCarListIsReportedAtLoad) {
    // Capture must begin before LoadMap, since the message is logged during the load.
    gh::LogCapture log;
    MapPlan p = Plan();
    p.carList = false;
    LoadMap(p);
    EXPECT_TRUE(log.Contains("no object tagged \"IndiaCarList\""));
}

// The parameter is the frame length in seconds.
class IndiaLineRunTest : public IndiaLineTest, public ::testing::WithParamInterface<float> {};

TEST_P(IndiaLineRunTest, BodiesAreServedByEveryStationAndSoldForTheBuiltLine) {
    Open(9);
    gh::SceneObject::Create("Worker")->AddComponent<StubWorker>();
    StepSeconds(40.0f, GetParam());
    // A few sales show that bodies keep coming through and that the line does not stop after the
    // first one.
    ASSERT_GE(sales.size(), 3u);
    for (const Sale& s : sales) {
        EXPECT_EQ(s.text, "45");
        EXPECT_EQ(s.over, "P21");
    }
    // The run stops at an arbitrary moment, when some slots may be paused, so only a negative
    // count is wrong here.
    EXPECT_GE(hub->usedMachineOccupiedNum, 0);
}

// Forty seconds are 2400 short frames or 160 long ones. A 0.25 s frame is longer than the time to
// the stub clip's pause event and longer than StubWorker's wait, so the line must also work when
// events fall inside a frame.
INSTANTIATE_TEST_SUITE_P(FrameLengths, IndiaLineRunTest, ::testing::Values(1.0f / 60.0f, 0.25f));

}  // namespace
}  // namespace factory_test
