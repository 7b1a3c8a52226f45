// Boarding at a stop and the drop-off and pick-up place.

#include <fstream>

#include "src/agents/links/BoardingLinks.h"
#include "src/agents/routes/TargetGroupBase.h"
#include "src/agents/spawners/AIPool.h"
#include "src/state/GlobalData.h"
#include "src/state/StateTypes.h"
#include "tests/agents/AgentsFixture.h"
#include "tests/support/TempFolder.h"

namespace agentstest {
namespace {

// Builds n comma-separated entries without a trailing comma, spaced 1 apart along z. For example
// prefix "W", n = 2 and x = 6 give W0 at (6, 0, 0) and W1 at (6, 0, 1). The extra text goes into
// the component list and must be empty or start with a comma.
std::string Points(const std::string& prefix, int n, float x, const std::string& extra) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(i ? ", " : "") + R"({"name": ")" + prefix + std::to_string(i) + R"(", "transform": {"pos": [)" +
             std::to_string(x) + ", 0, " + std::to_string(i) + R"(]}, "components": [{"type": "TargetPoint"})" + extra + "]}";
    return s;
}

// Riders wait at the W points, whose link knows both the stop and the boarding point. When a
// vehicle is at StopP they are sent to BoardP, where they go back to their pool and are counted,
// and the vehicle then leaves for the Away group.
class BoardingTest : public AgentsTest {
protected:
    void MakeStop(int waitingPoints) {
        LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
          {"name": "Stop", "components": [{"type": "TargetGroup", "fields": {"TargetName": "PassengerOnCar1"}}], "children": [
            {"name": "StopP", "transform": {"pos": [0, 0, 0]}, "components": [{"type": "TargetPoint"}, {"type": "LinkGetOnNotify"}]}]},
          {"name": "Board", "components": [{"type": "TargetGroup", "fields": {"TargetName": "PassengerExit"}}], "children": [
            {"name": "BoardP", "transform": {"pos": [2, 0, 0]}, "components": [{"type": "TargetPoint"}, {"type": "LinkGetOnDestroy"}]}]},
          {"name": "Wait", "components": [{"type": "TargetGroup", "fields": {"TargetName": "PassengerMP1"}}], "children": [)" +
                  Points("W", waitingPoints, 6,
                         R"(, {"type": "LinkGetOnWaiting", "fields": {"GetOnTarget": {"ref": "Routes/Board/BoardP"}, "WaitingTarget": {"ref": "Routes/Stop/StopP"}}})") +
                  R"(]},
          {"name": "Away", "components": [{"type": "TargetGroup", "fields": {"TargetName": "CarExit"}}], "children": [)" +
                  Points("A", 3, -30, "") + R"(]}]},
          )" + AgentTemplate("Car1", "TestCar", R"("TargetGroupNameList": ["CarExit"])") + ", " +
                  AgentTemplate("Rider1", "TestPassenger", R"("TargetGroupNameList": ["PassengerMP1"], "speed": 20)") + "]");
        Step();
        stop = Get<LinkGetOnNotify>("StopP");
    }
    OxAILerp* Vehicle() {
        OxAILerp* v = Spawn("Car1");
        // The vehicle is handed to the stop with Run and never drives there, so its place in the
        // route is set by hand.
        v->curTargetGroupIndex = 0;
        return v;
    }
    std::vector<OxAILerp*> Riders(int n) {
        std::vector<OxAILerp*> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(Spawn("Rider1", {8, 0, static_cast<float>(i)}));
            // Sends the rider from its spawn position to a waiting point; it is still walking when
            // this returns, so tests step until the points are reached.
            out.back()->MoveToNextTarget(true);
        }
        return out;
    }
    // True while the vehicle is on its way to an Away point, which means it has departed, not that
    // it has vanished. The target is checked for null before its group is read.
    bool Gone(OxAILerp* v) { return v->AIState == AIStateEnum::ToTarget && v->CurTarget() && v->CurTarget()->Group.Get() == Get<TargetGroupBase>("Away"); }
    LinkGetOnNotify* stop = nullptr;
};

TEST_F(BoardingTest, AVehicleWithNoRidersLeavesFiveAndAHalfSecondsAfterArriving) {
    MakeStop(1);
    OxAILerp* v = Vehicle();
    stop->Run(v);
    EXPECT_TRUE(stop->IsReached);
    // 5.4 seconds is just too early and 5.55 just late enough, which pins the departure at 5.5
    // seconds within a narrow window.
    StepSeconds(5.4f);
    EXPECT_FALSE(Gone(v));
    StepSeconds(0.15f);
    EXPECT_TRUE(Gone(v));
    EXPECT_TRUE(Get<TargetBase>("StopP")->IsEmpty());
    // A second departure order for the same vehicle does nothing.
    const int index = v->curTargetGroupIndex;
    // If the order were obeyed twice, the route index would move on and the vehicle would skip a
    // group.
    stop->Next(v);
    EXPECT_EQ(v->curTargetGroupIndex, index);
}

// OrderCount counts riders sent to board and CurCount those who have arrived. Boarding closes when
// the tenth is sent, but the vehicle waits until the tenth is aboard.
TEST_F(BoardingTest, TwelveRidersTenBoardAndTheVehicleLeavesWithTheTenth) {
    MakeStop(12);
    std::vector<OxAILerp*> riders = Riders(12);
    // The vehicle must not come before all twelve points are reached, otherwise fewer than ten
    // riders might be ready and the limit would not be tested.
    ASSERT_TRUE(StepUntil([&] {
        for (OxAILerp* r : riders)
            if (!Get<TargetBase>("W0")->IsReach && r->AIState != AIStateEnum::Waiting) return false;
        int reached = 0;
        for (int i = 0; i < 12; ++i) reached += Get<TargetBase>("W" + std::to_string(i))->IsReach;
        return reached == 12;
    }));
    OxAILerp* v = Vehicle();
    stop->Run(v);
    Step();
    int sent = 0, waiting = 0;
    for (OxAILerp* r : riders) {
        sent += r->CurTarget() == Get<TargetBase>("BoardP");
        waiting += r->AIState == AIStateEnum::Waiting;
    }
    EXPECT_EQ(stop->OrderCount, 10) << sent << " sent, " << waiting << " waiting";
    EXPECT_FALSE(stop->IsReached) << "ten sent: boarding closes";
    ASSERT_TRUE(StepUntil([&] { return Gone(v); }));
    EXPECT_EQ(stop->CurCount, 10);
    Step(gh::test::TestEngine::kFrame, 2);  // the last rider is back in its pool a frame later
    int left = 0;
    // Boarded riders are inactive in their pool, so the active ones are those left behind: 12 - 10
    // = 2.
    for (OxAILerp* r : riders) left += r->gameObject()->activeSelf();
    EXPECT_EQ(left, 2) << "two keep waiting for the next vehicle";
}

TEST_F(BoardingTest, ALateRiderStillBoardsAndASecondVehicleWaitsItsTurn) {
    MakeStop(2);
    std::vector<OxAILerp*> riders = Riders(1);
    // One rider with two waiting points may be given either, so both are accepted.
    ASSERT_TRUE(StepUntil([&] { return Get<TargetBase>("W0")->IsReach || Get<TargetBase>("W1")->IsReach; }));
    OxAILerp* first = Vehicle();
    OxAILerp* second = Vehicle();
    stop->Run(first);
    // The stop is taken, so the second vehicle has to queue: curAI must still be the first one,
    // and changes when that one leaves.
    stop->Run(second);
    EXPECT_EQ(stop->curAI.Get(), first);
    riders[0]->speed = 0.05f;  // it will arrive after the vehicle has gone
    ASSERT_TRUE(StepUntil([&] { return Gone(first); }));
    EXPECT_EQ(stop->curAI.Get(), second) << "the waiting vehicle gets the stop";
    EXPECT_TRUE(stop->IsReached);
    riders[0]->speed = 50.0f;
    // An inactive rider has boarded. It was ordered while the first vehicle stood there, yet it
    // must count for the second, otherwise its order would be lost.
    ASSERT_TRUE(StepUntil([&] { return !riders[0]->gameObject()->activeSelf(); }));
    EXPECT_EQ(stop->CurCount, 1) << "counted for the vehicle now there";
}

// Vehicles set passengers down at DropP through two pools and may pick up a rider at PickP. The
// pools create their agents from a prefab file, so the fixture writes one into a temporary
// resource folder.
class DropOffTest : public AgentsTest {
protected:
    gh::test::TempFolder folder;
    void SetUp() override {
        AgentsTest::SetUp();
        RegisterStateTypes(registry);
        resources.AddRoot(folder.Path());
        // The file has to exist before a pool spawns; its name is the spawn type followed by "1".
        std::filesystem::create_directories(folder.Path() / "Prefabs/AI");
        std::ofstream(folder.Path() / "Prefabs/AI/TestPassenger1.json")
            << R"({"objects": [{"name": "TestPassenger1", "components": [{"type": "OxAILerp", "fields": {"AIEnum": "TestPassenger"}}]}]})";
    }
    // With autoGo a finished pool sends the vehicle on; without it a boarding rider has to do so.
    // The pools hold 2 and 4 agents at one-second intervals, so they finish at different times.
    void Make(bool autoGo) {
        LoadScene(std::string(R"([{"name": "Hub", "components": [{"type": "GlobalData"}]},
          {"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
          {"name": "Drop", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkLV1_1"}}], "children": [
            {"name": "DropP", "components": [{"type": "TargetPoint"}, {"type": "LinkSpawnAI", "fields": {"AutoGoAway": )") +
                  (autoGo ? "true" : "false") + R"(}},
              {"type": "AIPool", "fields": {"SpawnType": "TestPassenger", "SpawnCount": 2, "SpawnTime": 1, "TargetGroupList": [{"ref": "Routes/Walk"}]}},
              {"type": "AIPool", "fields": {"SpawnType": "TestPassenger", "SpawnCount": 4, "SpawnTime": 1, "TargetGroupList": [{"ref": "Routes/Walk"}]}}]}]},
          {"name": "Pick", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkLV1_2"}}], "children": [
            {"name": "PickP", "transform": {"pos": [3, 0, 0]}, "components": [{"type": "TargetPoint"},
              {"type": "LinkSpawnAIGetOn", "fields": {"GetOnTarget": {"ref": "Routes/Drop/DropP"}}}]}]},
          {"name": "Walk", "components": [{"type": "TargetGroup", "fields": {"TargetName": "EntrMP"}}], "children": [)" +
                  Points("S", 10, 20, "") + R"(]},
          {"name": "Away", "components": [{"type": "TargetGroup", "fields": {"TargetName": "CarExit"}}], "children": [)" +
                  Points("A", 3, -30, "") + R"(]}]},
          )" + AgentTemplate("Car1", "TestCar", R"("TargetGroupNameList": ["CarExit"])") + ", " +
                  AgentTemplate("Rider1", "TestPassenger", R"("TargetGroupNameList": ["ParkLV1_2"], "speed": 20)") + "]");
        // Put in place before the first step, so components already find save data when they
        // start.
        GlobalData::Instance->saveDomain = std::make_shared<GameDataDomain>();
        Step();
        drop = Get<LinkSpawnAI>("DropP");
    }
    bool Gone(OxAILerp* v) { return v->AIState == AIStateEnum::ToTarget && v->CurTarget() && v->CurTarget()->Group.Get() == Get<TargetGroupBase>("Away"); }
    int Passengers() {
        int n = 0;
        // Inactive objects are left out of this search, and the name is compared as a prefix, so
        // Rider1 clones are not counted as passengers.
        for (OxAILerp* a : gh::Object::FindObjectsOfType<OxAILerp>())
            n += a->gameObject()->name.rfind("TestPassenger1(Clone)", 0) == 0;
        return n;
    }
    LinkSpawnAI* drop = nullptr;
};

TEST_F(DropOffTest, WithTwoPoolsTheFirstToFinishSendsTheVehicleOn) {
    Make(true);
    ASSERT_EQ(drop->poolList.size(), 2u);
    EXPECT_EQ(Get<TargetBase>("PickP")->LinkTarget.Get(), Get<TargetBase>("DropP")) << "paired on the first frame";
    OxAILerp* v = Spawn("Car1");
    drop->Run(v);
    // The smaller pool needs 2 * 1 = 2 seconds, so the vehicle is still there at 1.9 and gone at
    // 2.1.
    StepSeconds(1.9f);
    EXPECT_FALSE(Gone(v));
    StepSeconds(0.2f);
    EXPECT_TRUE(Gone(v)) << "the two-agent pool finished first";
    StepSeconds(3.0f);
    // The larger pool goes on after the vehicle has left: 2 + 4 = 6 passengers in the end.
    EXPECT_EQ(Passengers(), 6);
}

TEST_F(DropOffTest, ARiderAtThePickUpLeavesWithTheNextVehicleOnly) {
    Make(false);
    OxAILerp* rider = Spawn("Rider1");
    rider->MoveToNextTarget(true);
    ASSERT_TRUE(StepUntil([&] { return Get<TargetBase>("PickP")->IsReach; }));
    // The rider has reached its point, but without a vehicle at DropP it must neither board nor
    // disappear.
    StepSeconds(2.0f);
    EXPECT_TRUE(rider->gameObject()->activeSelf()) << "no vehicle yet: it waits";
    OxAILerp* v = Spawn("Car1");
    drop->Run(v);
    // Shorter than the 2 seconds the smaller pool needs, so it is the rider and not a finished
    // pool that sends the vehicle on.
    StepSeconds(1.05f);
    EXPECT_FALSE(rider->gameObject()->activeSelf());
    EXPECT_TRUE(Gone(v));
    OxAILerp* v2 = Spawn("Car1");
    drop->Run(v2);
    // Nearly three times as long as the first vehicle needed. The earlier rider's departure order
    // must not linger and carry over to this one.
    StepSeconds(3.0f);
    EXPECT_FALSE(Gone(v2)) << "the rider sent only one vehicle on";
}

}  // namespace
}  // namespace agentstest
