// A small working day: a car stream arrives at the car park and drops its workers, who queue at
// the entrance, work a shift at a station and leave; a bought line shows its work point and the
// next worker uses it; once the streams stop and the scene drains, every agent is back in its pool.

#include <fstream>

#include "src/agents/routes/TargetGroupBase.h"
#include "src/agents/spawners/AIPool.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"
#include "src/state/StateTypes.h"
#include "tests/agents/AgentsFixture.h"
#include "tests/agents/WorldFakes.h"
#include "tests/support/TempFolder.h"

namespace agentstest {
namespace {

// Prepares what the long scene needs before it is loaded: the state and fake world types in the
// registry, and one car and one passenger prefab as JSON files under a temporary resource root.
// The test then plays the whole day in one run, so each phase starts from whatever the phase
// before left behind.
class DayTest : public AgentsTest {
protected:
    // Looks through switched-off objects too, because the point of a line that is not built is
    // inactive and still has to be found. The first point with the name wins, and an unknown name
    // gives nullptr.
    static TargetBase* Point(const std::string& name) {
        for (TargetBase* t : gh::Object::FindObjectsOfType<TargetBase>(true))
            if (t->gameObject()->name == name) return t;
        return nullptr;
    }
    // A member, so that the root added in SetUp and the prefab files stay in the same folder for
    // the whole test.
    gh::test::TempFolder folder;
    void SetUp() override {
        // The base fixture goes first, since the lines below add to its registry and its
        // resources.
        AgentsTest::SetUp();
        RegisterStateTypes(registry);
        RegisterWorldFakes(registry);
        resources.AddRoot(folder.Path());
        // An ofstream does not create missing directories; without this the two writes below would
        // fail silently and leave no prefabs.
        std::filesystem::create_directories(folder.Path() / "Prefabs/AI");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything can load it.
        std::ofstream(folder.Path() / "Prefabs/AI/TestCar1.json")
            << R"({"objects": [{"name": "TestCar1", "components": [{"type": "OxAILerp", "fields": {"AIEnum": "TestCar", "speed": 30}}]}]})";
        std::ofstream(folder.Path() / "Prefabs/AI/TestPassenger1.json")
            << R"({"objects": [{"name": "TestPassenger1", "components": [{"type": "OxAILerp", "fields": {"AIEnum": "TestPassenger", "speed": 30}}]}]})";
    }
};

TEST_F(DayTest, CarsDropWorkersWhoWorkAShiftAndEveryoneGoesBackToThePools) {
    // Cars take Park and then CarOut. Their workers take Entr and then Station, whose must-pass
    // link leads on to Out. Work0 and Work1 share one machine and differ only in position, so
    // which of them is shown depends on the number of lines built.
    LoadScene(R"([
      {"name": "Hub", "components": [{"type": "GlobalData"}]},
      {"name": "Machine", "components": [{"type": "StubStation", "fields": {}}]},
      {"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "Park", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkLV1_1"}}], "children": [
          {"name": "Space", "transform": {"pos": [10, 0, 0]}, "components": [{"type": "TargetPoint"},
            {"type": "LinkSpawnAI", "fields": {"AutoGoAway": true}},
            {"type": "AIPool", "fields": {"SpawnType": "TestPassenger", "SpawnCount": 2, "SpawnTime": 0.5,
               "TargetGroupList": [{"ref": "Routes/Entr"}, {"ref": "Routes/Station"}]}}]}]},
        {"name": "CarOut", "components": [{"type": "TargetGroup", "fields": {"TargetName": "CarExit"}}], "children": [
          {"name": "Gate", "transform": {"pos": [40, 0, -20]}, "components": [{"type": "TargetPoint"}, {"type": "LinkDestroy", "fields": {"DelayTime": 0.1}}]}]},
        {"name": "Entr", "components": [{"type": "TargetGroup", "fields": {"TargetName": "EntrMP"}}], "children": [
          {"name": "EntrQ", "transform": {"pos": [20, 0, 0]}, "components": [{"type": "TargetQueue", "fields": {"ID": 301, "QueueInterval": 1}},
            {"type": "LinkAutoGo", "fields": {"DelayTime": 0.2}}]}]},
        {"name": "Station", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Machine1_1"}},
            {"type": "LinkGroupMustPass", "fields": {"NextTargetGroupList": [{"ref": "Routes/Out"}]}},
            {"type": "LvUpMachineTargets", "fields": {"MachineID": 1}}], "children": [
            {"name": "Work0", "transform": {"pos": [30, 0, 0]}, "components": [{"type": "TargetPoint"},
              {"type": "LinkGroupSelector", "fields": {"DelayTime": 0.5}}, {"type": "ActionAnimMachine", "fields": {"AnimMachine": {"ref": "Machine"}}}]},
            {"name": "Work1", "transform": {"pos": [30, 0, 4]}, "components": [{"type": "TargetPoint"},
              {"type": "LinkGroupSelector", "fields": {"DelayTime": 0.5}}, {"type": "ActionAnimMachine", "fields": {"AnimMachine": {"ref": "Machine"}}}]}]},
        {"name": "Out", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ExitMP"}}], "children": [
          {"name": "Door", "transform": {"pos": [0, 0, 20]}, "components": [{"type": "TargetPoint"}, {"type": "LinkDestroy", "fields": {"DelayTime": 0.1}}]},
          {"name": "Door2", "transform": {"pos": [2, 0, 20]}, "components": [{"type": "TargetPoint"}, {"type": "LinkDestroy", "fields": {"DelayTime": 0.1}}]}]}]},
      {"name": "Cars", "components": [{"type": "AIPoolAuto", "fields": {"SpawnType": "TestCar", "SpawnCount": 3, "SpawnTime": 4,
          "TargetGroupList": [{"ref": "Routes/Park"}, {"ref": "Routes/CarOut"}]}}]}])");
    GlobalData* hub = GlobalData::Instance;
    hub->saveDomain = std::make_shared<GameDataDomain>();
    // Key 1 is the MachineID of the LvUpMachineTargets component, and "Machine1" is the text sent
    // with the message further down. The three must stay in step or the purchase would not reach
    // these work points.
    hub->saveDomain->upgradeDict.emplace(1, ItemUpgradeUIDomain::NewStation("Machine1", 1));
    hub->saveDomain->upgradeDict.at(1).liuShuiNum = 1;  // one line built
    Get<StubStation>("Machine")->enable = true;         // the clip waits for a worker at every visit
    Step();
    StepSeconds(0.2f);
    // The pointer is kept for the rest of the test: buying the line switches this same object on.
    TargetBase* work1 = Point("Work1");
    ASSERT_NE(work1, nullptr);
    EXPECT_FALSE(work1->gameObject()->activeSelf()) << "the second line is not built";

    // The first car's workers use the one line.
    StepSeconds(10.0f);
    // A lower bound, since the exact number of visits depends on spawn and travel times.
    EXPECT_GE(Get<StubStation>("Machine")->continues, 1);
    // The second line is bought: its point shows, and a later worker is sent to it.
    hub->saveDomain->upgradeDict.at(1).liuShuiNum = 2;
    // The new count is stored before the message goes out, so a receiver that reads it finds 2 and
    // not 1.
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::CreateNew, "Machine1");
    StepSeconds(0.2f);
    EXPECT_TRUE(work1->gameObject()->activeSelf());
    bool usedSecondLine = false;
    // At most 1200 steps, ending at the first one that finds the point taken. It is polled after
    // each step because the point becomes empty again once its worker leaves.
    for (int i = 0; i < 60 * 20 && !usedSecondLine; ++i) {
        Step();
        usedSecondLine = !work1->IsEmpty();
        // Raised again after each step, so that a worker at either point is not held up waiting
        // for the clip to pause.
        Get<StubStation>("Machine")->enable = true;
    }
    EXPECT_TRUE(usedSecondLine);

    // The car stream ends after three cars; the scene drains.
    for (int i = 0; i < 60 * 30; ++i) {
        Step();
        // Still needed while draining: a worker left waiting at the station would stay active and
        // spoil the count below.
        Get<StubStation>("Machine")->enable = true;
    }
    int active = 0;
    // Without the true argument the search returns active objects only, so this counts agents
    // still out in the scene.
    active = static_cast<int>(gh::Object::FindObjectsOfType<OxAILerp>().size());
    EXPECT_EQ(active, 0) << "every agent is back in its pool";
    int pooled = 0;
    for (OxAILerp* a : gh::Object::FindObjectsOfType<OxAILerp>(true))
        pooled += a->gameObject()->name.find("(Clone)") != std::string::npos;
    EXPECT_GE(pooled, 3) << "cars and workers were made";
    // A point still marked taken would mean an agent went away without freeing it, and a one-point
    // group hands out nothing while its point is taken.
    for (const char* p : {"Space", "EntrQ", "Work0", "Work1", "Gate"}) EXPECT_TRUE(Point(p)->IsEmpty()) << p;
    EXPECT_EQ(Get<TargetGroupBase>("Entr")->TotalAICount(), 0);
}

}  // namespace
}  // namespace agentstest
