// The agent's route: one group per step, the reach limits of groups and areas, the angry route,
// restarts and the return to the pool, the skin number, the speed update and marker stripping.

#include "engine/world/MeshRenderer.h"
#include "src/agents/OxPathRemoveMeshRender.h"
#include "src/agents/anim/PlayerCtrl.h"
#include "src/agents/routes/OxPath.h"
#include "src/agents/routes/TargetArea.h"
#include "src/agents/routes/TargetGroup.h"
#include "src/state/GlobalData.h"
#include "src/state/StateTypes.h"
#include "src/framework/OxMessageT.h"
#include "tests/agents/AgentsFixture.h"

namespace agentstest {
namespace {

// Lays the points out in a row at the given x, two units apart along z: Points("G1_", 3, 10) puts
// them at (10, 0, 0), (10, 0, 2) and (10, 0, 4). The different positions let a test tell one
// destination from another.
std::string Points(const std::string& prefix, int n, float x) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ", ";
        s += R"({"name": ")" + prefix + std::to_string(i) + R"(", "transform": {"pos": [)" + std::to_string(x) +
             ", 0, " + std::to_string(i * 2) + R"(]}, "components": [{"type": "TargetPoint"}]})";
    }
    return s;
}

// The object's name and the route id are separate: Group("G1", "TestTarget1", 3, 10) is found in
// the scene as G1 but named TestTarget1 in a route. Its points take the object's name, as G1_0 and
// so on.
std::string Group(const std::string& name, const std::string& id, int points, float x, const std::string& type = "TargetGroup") {
    return R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"(", "fields": {"TargetName": ")" +
           id + R"("}}], "children": [)" + Points(name + "_", points, x) + "]}";
}

class RouteTest : public AgentsTest {
protected:
    // agentFields is the inside of a JSON object, key and value pairs without braces. G1 and G2
    // have three points, G3 has four, and the area xiuxian holds the lounges LA and LB with two
    // each. The tests rely on these sizes when they tell a used-up count from a full group.
    void MakeNetwork(const std::string& agentFields) {
        LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [)" +
                  Group("G1", "TestTarget1", 3, 10) + ", " + Group("G2", "TestTarget2", 3, 20) + ", " +
                  Group("G3", "TestTarget3", 4, 30) + ", " +
                  R"({"name": "Area", "components": [{"type": "TargetArea", "fields": {"TargetName": "xiuxian", "CheckChildName": true}}],
                      "children": [)" +
                  Group("LA", "Lounge1", 2, 40) + ", " + Group("LB", "Lounge2", 2, 50) + "]}]}, " +
                  AgentTemplate("TestPassenger1", "TestPassenger", agentFields) + "]");
        Step();  // the registry's first frame
    }
    // Gives null when the agent has no target, so a test that goes on to read TargetType should
    // first assert that the agent is in ToTarget.
    TargetGroupBase* GroupOf(OxAILerp* a) {
        TargetBase* t = a->CurTarget();
        return t ? t->Group.Get() : nullptr;
    }
    // Takes the scene name, such as "G1", and not the route id. A point is taken from the moment
    // it is handed out, so this also counts agents that are still on their way.
    int Taken(const std::string& group) {
        int n = 0;
        for (const auto& r : Get<TargetGroupBase>(group)->TargetList) n += r->IsEmpty() ? 0 : 1;
        return n;
    }
};

// Once the list is used up, the last group is asked again: steps 3, 4 and 5 all go to TestTarget3.
// No frame runs between the moves, so no point is given back and G3 ends with three of its four
// points taken.
TEST_F(RouteTest, ThreeGroupsOverFiveStepsEndInTheLastGroup) {
    MakeNetwork(R"("TargetGroupNameList": ["TestTarget1", "TestTarget2", "TestTarget3"])");
    OxAILerp* a = Spawn("TestPassenger1");
    const TargetEnum want[] = {TargetEnum::TestTarget1, TargetEnum::TestTarget2, TargetEnum::TestTarget3,
                               TargetEnum::TestTarget3, TargetEnum::TestTarget3};
    for (int i = 0; i < 5; ++i) {
        // True starts the route from its first group and false goes on from the current place, so
        // just the first pass sends true.
        a->MoveToNextTarget(i == 0);
        ASSERT_EQ(a->AIState, AIStateEnum::ToTarget) << i;
        EXPECT_EQ(GroupOf(a)->TargetType, want[i]) << i;
        EXPECT_EQ(a->destination, a->CurTarget()->Position);
    }
    EXPECT_EQ(Taken("G3"), 3);
}

// The count drops when a target is handed out, not on arrival: the first move takes it from 1 to 0
// and the second is refused. AddReachCount puts one back, and the next move succeeds.
TEST_F(RouteTest, AnAreaCountOfOneAllowsOneEntryUntilGivenBack) {
    MakeNetwork(R"("TargetGroupNameList": ["xiuxian"], "CanReachMultipleTimes": [{"TargetGroupOrArea": "xiuxian", "Count": 1}])");
    OxAILerp* a = Spawn("TestPassenger1");
    a->MoveToNextTarget(true);
    ASSERT_EQ(a->AIState, AIStateEnum::ToTarget);
    EXPECT_EQ(a->GetReachCount(TargetEnum::xiuxian), 0);
    // Compared across both lounges because the area may choose either one. A refused move must
    // check the count before it reserves a point, or that point would stay taken with nobody
    // coming.
    const int takenBefore = Taken("LA") + Taken("LB");
    a->MoveToNextTarget(false);
    EXPECT_EQ(a->AIState, AIStateEnum::Waiting);
    EXPECT_EQ(Taken("LA") + Taken("LB"), takenBefore) << "no point handed out and left taken";
    a->AddReachCount(TargetEnum::xiuxian);
    a->MoveToNextTarget(false);
    EXPECT_EQ(a->AIState, AIStateEnum::ToTarget);
}

// Lounge1 lies inside xiuxian and both have a count. Two moves take the area from 5 to 3, while
// the group's own count stays at 1 and does not block the second move, as it would if it were
// used.
TEST_F(RouteTest, OnlyTheAreaCountDropsWhenTheAreaHasOne) {
    MakeNetwork(R"("TargetGroupNameList": ["Lounge1"], "CanReachMultipleTimes": [
        {"TargetGroupOrArea": "xiuxian", "Count": 5}, {"TargetGroupOrArea": "Lounge1", "Count": 1}])");
    OxAILerp* a = Spawn("TestPassenger1");
    a->MoveToNextTarget(true);
    a->MoveToNextTarget(false);
    EXPECT_EQ(a->AIState, AIStateEnum::ToTarget);
    EXPECT_EQ(a->GetReachCount(TargetEnum::xiuxian), 3);
    EXPECT_EQ(a->GetReachCount(TargetEnum::Lounge1), 1);
}

// Here the area has no count, so the group's own applies: the first move uses it up and the second
// is refused. LA has two points and one is still free, so it is the count that stops the agent and
// not a lack of room.
TEST_F(RouteTest, AGroupCountInsideAnAreaWithoutOneIsTheGroupsOwn) {
    MakeNetwork(R"("TargetGroupNameList": ["Lounge1"], "CanReachMultipleTimes": [{"TargetGroupOrArea": "Lounge1", "Count": 1}])");
    OxAILerp* a = Spawn("TestPassenger1");
    a->MoveToNextTarget(true);
    EXPECT_EQ(a->AIState, AIStateEnum::ToTarget);
    a->MoveToNextTarget(false);
    EXPECT_EQ(a->AIState, AIStateEnum::Waiting);
    EXPECT_EQ(Taken("LA"), 1);
    EXPECT_EQ(a->GetReachCount(TargetEnum::Factory), -1) << "ids without an entry";
}

// A count of zero is an entry that allows nothing, unlike a missing entry, which reads as -1. The
// refusal must leave both the points and the group's agent total untouched.
TEST_F(RouteTest, AUsedUpCountLeavesTheGroupsPointsFree) {
    MakeNetwork(R"("TargetGroupNameList": ["TestTarget1"], "CanReachMultipleTimes": [{"TargetGroupOrArea": "TestTarget1", "Count": 0}])");
    OxAILerp* a = Spawn("TestPassenger1");
    a->MoveToNextTarget(true);
    EXPECT_EQ(a->AIState, AIStateEnum::Waiting);
    EXPECT_EQ(Taken("G1"), 0);
    EXPECT_EQ(Get<TargetGroupBase>("G1")->TotalAICount(), 0);
}

TEST_F(RouteTest, AnUnknownOrUnregisteredGroupLeavesTheAgentWaiting) {
    // The capture starts before the network is built, because the unknown name is reported while
    // the agent is being set up and not when it moves.
    gh::LogCapture log;
    MakeNetwork(R"("TargetGroupNameList": ["NoSuchGroup", "Factory"], "AngryTargetGroupNameList": ["ExitMP"])");
    OxAILerp* a = Spawn("TestPassenger1");
    EXPECT_TRUE(log.Contains("NoSuchGroup"));
    // NoSuchGroup is dropped from the route because it is no known id. Factory is a known id and
    // stays, although this scene has no such group, so it fails later, when the agent asks for it.
    ASSERT_EQ(a->TargetGroupList.size(), 1u);
    a->MoveToNextTarget(true);
    EXPECT_EQ(a->AIState, AIStateEnum::Waiting);
    a->MoveToNextTarget(false);
    a->MoveToAngryTarget();
    EXPECT_EQ(a->AIState, AIStateEnum::Waiting);
    // The agent is told to move along its route twice, but the warning for a given id is written
    // once, which keeps waiting agents from flooding the log.
    EXPECT_EQ(log.Count("no waypoint group registered under Factory"), 1);
}

// Loads its own scene because MakeNetwork already steps the frame in which groups register. Asking
// too early leaves the agent waiting without harm, and the same call succeeds one frame later.
TEST_F(RouteTest, BeforeTheRegistrysFirstFrameAgentsGetNothing) {
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [)" +
              Group("G1", "TestTarget1", 2, 10) + "]}, " +
              AgentTemplate("TestPassenger1", "TestPassenger", R"("TargetGroupNameList": ["TestTarget1"])") + "]");
    OxAILerp* a = Spawn("TestPassenger1");
    a->MoveToNextTarget(true);
    EXPECT_EQ(a->AIState, AIStateEnum::Waiting);
    Step();
    a->MoveToNextTarget(true);
    EXPECT_EQ(a->AIState, AIStateEnum::ToTarget);
}

// TestTarget3 has a count of zero, which would refuse an ordinary move, yet the angry move goes
// there. Each route has its own index: the ordinary one stays at 1 after its single move, and the
// angry one goes from 0 to 1.
TEST_F(RouteTest, TheAngryRouteIgnoresCountsAndKeepsTheRouteIndex) {
    MakeNetwork(R"("TargetGroupNameList": ["TestTarget1", "TestTarget2"], "AngryTargetGroupNameList": ["TestTarget3"],
                   "CanReachMultipleTimes": [{"TargetGroupOrArea": "TestTarget3", "Count": 0}])");
    OxAILerp* a = Spawn("TestPassenger1");
    a->MoveToNextTarget(true);
    a->MoveToAngryTarget();
    EXPECT_EQ(a->AIState, AIStateEnum::ToTarget);
    EXPECT_EQ(GroupOf(a)->TargetType, TargetEnum::TestTarget3);
    EXPECT_EQ(a->curTargetGroupIndex, 1);
    EXPECT_EQ(a->curAngryTargetGroupIndex, 1);
    EXPECT_EQ(a->QueueIndex, -1);
}

TEST_F(RouteTest, AnAgentBackFromItsPoolStartsItsRouteAfresh) {
    MakeNetwork(R"("TargetGroupNameList": ["TestTarget1", "TestTarget2", "Lounge1"],
                   "CanReachMultipleTimes": [{"TargetGroupOrArea": "Lounge1", "Count": 1}])");
    OxAILerp* a = Spawn("TestPassenger1");
    // Three moves bring the agent to Lounge1, its third group, and use up the single visit allowed
    // there. That leaves both a route position and a count that must be reset before the clone is
    // used again.
    a->MoveToNextTarget(true);
    a->MoveToNextTarget(false);
    a->MoveToNextTarget(false);
    EXPECT_EQ(a->GetReachCount(TargetEnum::Lounge1), 0);
    // The agent stays active until a later frame, so code that runs after DestroySelf in the same
    // frame still sees it. The used count is put back as part of the return.
    a->DestroySelf();
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "one frame later";
    Step();
    Step();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->GetReachCount(TargetEnum::Lounge1), 1);
    EXPECT_FALSE(a->canSearch);
    OxAILerp* again = Spawn("TestPassenger1");
    EXPECT_EQ(again, a) << "the pool hands the same clone out";
    again->MoveToNextTarget(true);
    EXPECT_EQ(GroupOf(again)->TargetType, TargetEnum::TestTarget1);
}

// The kind's name is removed first and the digits left over are the skin. "Passenger21" of kind
// Passenger2 leaves 1, where reading all trailing digits would give 21; "Passenger12" of kind
// Passenger leaves 12. With no digits the skin is 1, and the "(Clone)" ending must not get in the
// way.
TEST_F(RouteTest, SkinNumbersComeFromTheDigitsAfterTheKindsName) {
    struct Case {
        const char* name;
        const char* kind;
        int skin;
    } cases[] = {{"Car3", "Car", 3},           {"Passenger21", "Passenger2", 1}, {"Passenger12", "Passenger", 12},
                 {"LSG", "LSG", 1},            {"indiarw2", "indiarw", 2},       {"Car", "Car", 1}};
    std::string objects = "[";
    for (const Case& c : cases) objects += AgentTemplate(c.name, c.kind) + ", ";
    // A plain last object takes up the comma that the loop leaves behind.
    objects += R"({"name": "x"}])";
    LoadScene(objects, false);
    for (const Case& c : cases) {
        OxAILerp* a = Spawn(c.name);
        EXPECT_EQ(a->gameObject()->name, std::string(c.name) + "(Clone)");
        EXPECT_EQ(a->SkinIndex, c.skin) << c.name;
    }
}

// Passenger, LSG and indiarw walk at 4, or 12 when guiding, and their walk clip runs at half the
// speed: 2 or 6. The other kinds keep 8 and 1 in both states, so the rule goes by kind, and
// Passenger2 does not count as Passenger.
TEST_F(RouteTest, WalkersTakeTheGameSpeedAndTripleItInTheTutorial) {
    struct Case {
        const char* kind;
        bool guiding;
        float speed;
        float walkClip;
    } cases[] = {{"Passenger", false, 4, 2}, {"Passenger", true, 12, 6}, {"LSG", false, 4, 2},
                 {"indiarw", true, 12, 6},   {"Car", true, 8, 1},        {"Passenger2", false, 8, 1},
                 {"PassengerVip", true, 8, 1}};
    std::string objects = R"([{"name": "Hub", "components": [{"type": "GlobalData"}]})";
    int i = 0;
    for (const Case& c : cases)
        objects += ", " + AgentTemplate(std::string("A") + std::to_string(i++), c.kind, "",
                                        R"({"type": "PlayerCtrl"})");
    RegisterStateTypes(registry);
    LoadScene(objects + "]", false);
    GlobalData* hub = GlobalData::Instance;
    ASSERT_NE(hub, nullptr);
    hub->saveDomain = std::make_shared<GameDataDomain>();
    i = 0;
    for (const Case& c : cases) {
        // The state is set before the spawn because the speed is checked straight after it, with
        // no frame or message between. guid1Over means the tutorial has finished, hence the
        // negation.
        hub->saveMultiDomain->sceneNum = 1;
        hub->saveMultiDomain->guid1Over = !c.guiding;
        hub->saveDomain->canSpeedUpMax = c.guiding;
        OxAILerp* a = Spawn(std::string("A") + std::to_string(i++));
        EXPECT_FLOAT_EQ(a->speed, c.speed) << c.kind << c.guiding;
        EXPECT_FLOAT_EQ(a->GetComponent<PlayerCtrl>()->ZouSpeed, c.walkClip) << c.kind << c.guiding;
    }
    // The bus key reaches every walker.
    hub->saveDomain->canSpeedUpMax = true;
    hub->saveMultiDomain->guid1Over = false;
    Step();
    // A0 was spawned at speed 4 with the tutorial off, so reading 12 now shows that the message
    // updates walkers already in the scene and not just new ones.
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::UpdateNPCSpeed, "");
    EXPECT_FLOAT_EQ(gh::SceneObject::Find("A0(Clone)")->GetComponent<OxAILerp>()->speed, 12.0f);
}

// Below the root, each branch is searched down to its first mesh. A loses its mesh and collider,
// and B beneath it is left alone; Empty has no mesh, so the search goes on to C. Kept carries
// OxPathNotRemove, which ends the search for it and for D below it.
TEST_F(RouteTest, MarkerStrippingStopsAtTheFirstMeshOfEachBranchAndAtKeptMarkers) {
    LoadScene(R"([{"name": "Root", "components": [{"type": "MeshRenderer"}, {"type": "OxPathRemoveMeshRender", "fields": {"Remove": true}}],
        "children": [
          {"name": "A", "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider"}], "children": [
             {"name": "B", "components": [{"type": "MeshRenderer"}]}]},
          {"name": "Empty", "children": [{"name": "C", "components": [{"type": "MeshRenderer"}]}]},
          {"name": "Kept", "components": [{"type": "OxPathNotRemove"}, {"type": "MeshRenderer"}], "children": [
             {"name": "D", "components": [{"type": "MeshRenderer"}]}]}]}])",
              false);
    // The stripping happens when the scene runs, so one frame is needed before looking at the
    // result.
    Step();
    auto has = [](const char* n) { return gh::SceneObject::Find(n)->GetComponent<gh::MeshRenderer>() != nullptr; };
    EXPECT_FALSE(has("Root"));
    EXPECT_FALSE(has("A"));
    EXPECT_EQ(gh::SceneObject::Find("A")->GetComponent<gh::Collider>(), nullptr);
    EXPECT_TRUE(has("B"));
    EXPECT_FALSE(has("C"));
    EXPECT_TRUE(has("Kept"));
    EXPECT_TRUE(has("D"));
}

}  // namespace
}  // namespace agentstest
