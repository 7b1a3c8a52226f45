// Groups and areas handing out points: the choice rules, reservations down a must-pass chain,
// the angry fallback, weight adjustment, the car-park weight rule and duplicate ids.

#include "src/agents/links/LinkBase.h"
#include "src/agents/links/LinkGroupMustPass.h"
#include "src/agents/routes/OxPath.h"
#include "src/agents/routes/TargetArea.h"
#include "src/agents/routes/TargetGroup.h"
#include "src/agents/routes/TargetPoint.h"
#include "src/agents/routes/TargetQueue.h"
#include "tests/agents/AgentsFixture.h"

namespace agentstest {
namespace {

// A point whose load is set by the test.
class FakePoint : public TargetBase {
public:
    // The agents counted at this point. Groups compare total divided by weight, so 2 agents at
    // weight 5 make a load of 0.4.
    int total = 0;
    // The divisor of that load. A weight of 0 is a case of its own and counts as full.
    float weight = 1.0f;
    bool full = false;
    // Counts the promises made to this point, so a test can tell a hand-out from a mere look.
    int orders = 0;
    float Weight() override { return weight; }
    bool IsFull() override { return full; }
    int TotalAICount() override { return total; }
    void AddOrderCount() override { ++orders; }
    // This and the callbacks below do nothing, so the flags and numbers change only through the
    // group under test or the test itself.
    void Init() override {}
    void OnReached(OxAILerp*) override {}
    void CallBack(OxAILerp*, const WaitingAction&) override {}
    void CallBackForDestroyFirstAI(OxAILerp*) override {}
    // Lets scene JSON set the three load values. The orders counter is left out because tests only
    // read it.
    static void Describe(gh::TypeBuilder<FakePoint>& t) {
        t.Base<TargetBase>().Field("total", &FakePoint::total).Field("weight", &FakePoint::weight).Field("full", &FakePoint::full);
    }
};

// Builds the inside of a "children" array without its brackets: prefix "S" and n = 2 give objects
// S0 and S1 separated by a comma. With n = 0 the result is empty, which still makes a valid array.
std::string FakePoints(const std::string& prefix, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(i ? ", " : "") + R"({"name": ")" + prefix + std::to_string(i) +
             R"(", "components": [{"type": "FakePoint"}]})";
    return s;
}

// Base for the group tests. Most of them build a small route tree from fake points, set loads and
// flags by hand and ask a group or area for its choice, with no agent walking.
class GroupTest : public AgentsTest {
protected:
    void SetUp() override {
        AgentsTest::SetUp();
        // The name must match the "type" text in the scenes, and it has to be registered before a
        // scene is loaded.
        registry.Register<FakePoint>("FakePoint");
    }
    // One group "G" of n fake points (or queues), registered as TestTarget1.
    TargetGroup* OneGroup(int n, const std::string& type = "TargetGroup", bool queues = false) {
        // Points are named P0 to P(n-1), which is what P(i) looks up.
        std::string pts;
        for (int i = 0; i < n; ++i)
            pts += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) + R"(", "components": [{"type": ")" +
                   (queues ? "TargetQueue" : "FakePoint") + "\"}]}";
        LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
            {"name": "G", "components": [{"type": ")" + type + R"(", "fields": {"TargetName": "TestTarget1"}}], "children": [)" +
                      pts + "]}]}]",
                  false);
        // One step lets the start-up code run, so the group knows its points before the test asks
        // for one.
        Step();
        return Get<TargetGroup>("G");
    }
    // Finds fake points only, so it is of no use after OneGroup was called with queues set to
    // true.
    FakePoint* P(int i) { return Get<FakePoint>("P" + std::to_string(i)); }
};

TEST_F(GroupTest, APointHandedOutIsPromisedAndMarkedTaken) {
    TargetGroup* g = OneGroup(1);
    TargetBase* t = g->GetNextTarget();
    ASSERT_EQ(t, P(0));
    // The hand-out itself promises the point and marks it taken; no agent has to arrive first.
    EXPECT_EQ(P(0)->orders, 1);
    EXPECT_FALSE(P(0)->IsEmpty());
    // Being taken does not touch ExtraWeight. It is freeing a taken seat that raises it, as the
    // take-off test below shows.
    EXPECT_EQ(P(0)->ExtraWeight, 0.0f);
    EXPECT_EQ(g->GetNextTarget(), nullptr) << "a one-point group hands out only an empty point";
    // Freed and then marked ForceEmpty, so the next hand-out succeeds and leaves the point empty,
    // ready to be given to several agents at once.
    P(0)->SetIsEmpty(true);
    P(0)->ForceEmpty = true;
    EXPECT_EQ(g->GetNextTarget(), P(0));
    EXPECT_TRUE(P(0)->IsEmpty()) << "ForceEmpty points stay empty";
}

TEST_F(GroupTest, AReservedEmptyPointIsHandedOutFirst) {
    TargetGroup* g = OneGroup(3);
    // Set once, outside the loop: the reservation has to outlast the hand-outs, as only isEmpty is
    // renewed each round.
    P(1)->isConnectFull = true;
    // Points 0 and 2 stay empty throughout, so a random draw could choose them. Twenty rounds make
    // it very unlikely that a draw passes by luck.
    for (int i = 0; i < 20; ++i) {
        P(1)->isEmpty = true;
        EXPECT_EQ(g->GetNextTarget(), P(1));
    }
}

TEST_F(GroupTest, ALargeGroupTakesTheLastEmptyPointWithoutADraw) {
    TargetGroup* g = OneGroup(60);
    // Only points 10 and 40 are free. The later one goes first, then 10, and the third request
    // gets nullptr because no empty point is left.
    for (int i = 0; i < 60; ++i) P(i)->isEmpty = i == 10 || i == 40;
    EXPECT_EQ(g->GetNextTarget(), P(40));
    EXPECT_EQ(g->GetNextTarget(), P(10));
    EXPECT_EQ(g->GetNextTarget(), nullptr);
}

TEST_F(GroupTest, QueueModeTakesTheLeastLoadedUnlessTwoAreEmpty) {
    // Each row gives the state of the three points and the index expected. In the first row the
    // loads are 2/5 = 0.4, 2/10 = 0.2 and 9/1 = 9, so point 1 wins.
    struct Case {
        int totals[3];
        float weights[3];
        bool empty[3];
        int want;  // -1: one of the empty ones
    } cases[] = {
        {{2, 2, 9}, {5, 10, 1}, {false, false, false}, 1},  // 0.2 < 0.4
        {{2, 2, 9}, {5, 5, 1}, {false, false, false}, 0},   // the first wins ties
        {{2, 1, 9}, {5, 5, 1}, {false, false, true}, 1},    // one empty point: no draw
        {{2, 1, 9}, {5, 5, 1}, {true, false, true}, -1},    // two empty: drawn among them
        {{2, 1, 9}, {0, 5, 1}, {false, false, false}, 1},   // a weight of 0 counts as full
    };
    // One group serves all the rows, so the loop sets total, weight and isEmpty on all three
    // points and nothing carries over.
    TargetGroup* g = OneGroup(3);
    // Set by hand because fake points are not queues; the next test shows a group of real queues
    // switching this on by itself.
    g->IsQueue = true;
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            P(i)->total = c.totals[i];
            P(i)->weight = c.weights[i];
            P(i)->isEmpty = c.empty[i];
        }
        TargetBase* t = g->GetEmptyOrMinTarget();
        if (c.want >= 0) {
            EXPECT_EQ(t, P(c.want));
        } else {
            // Either empty point will do, even point 2 with its load of 9. Point 1 has the lowest
            // load, 0.2, but must lose because it is taken.
            EXPECT_TRUE(t == P(0) || t == P(2));
        }
    }
}

TEST_F(GroupTest, GroupsOfQueuesAreInQueueMode) {
    TargetGroup* g = OneGroup(2, "TargetGroup", true);
    // Nothing in the test sets this: the group works it out from the kind of its points.
    EXPECT_TRUE(g->IsQueue);
    EXPECT_FALSE(g->IsFull());
    EXPECT_EQ(g->TotalAICount(), 0);
}

TEST_F(GroupTest, AStartGroupReservesOneSeatDownItsChainOrHandsOutNothing) {
    // Start has two seats of its own and two next groups with one and two seats. DependOnNext ties
    // its hand-outs to the room further down.
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "Start", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkPD"}},
            {"type": "LinkGroupMustPass", "fields": {"DependOnNext": true, "MustPassPhase": "Start",
             "NextTargetGroupList": [{"ref": "Routes/Park1"}, {"ref": "Routes/Park2"}]}}],
         "children": [)" + FakePoints("S", 2) + R"(]},
        {"name": "Park1", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkLV1_1"}}], "children": [)" +
              FakePoints("A", 1) + R"(]},
        {"name": "Park2", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkLV1_2"}}], "children": [)" +
              FakePoints("B", 2) + R"(]}]}])",
              false);
    Step();
    auto* start = Get<TargetGroup>("Start");
    // The count takes in the chain: 2 seats of its own, 1 in Park1 and 2 in Park2.
    EXPECT_EQ(start->TargetListCount(), 5);
    // The first free seat down the chain is reserved, one per hand-out.
    ASSERT_NE(start->GetNextTarget(), nullptr);
    // A0 is the only seat of Park1, so reserving it makes the whole group connect-full and the
    // next hand-out has to move on to Park2.
    EXPECT_TRUE(Get<FakePoint>("A0")->IsConnectFull());
    EXPECT_TRUE(Get<TargetGroup>("Park1")->IsConnectFull);
    ASSERT_NE(start->GetNextTarget(), nullptr);
    // Adds two booleans. Which of the two seats gets the reservation is left open; it just has to
    // be exactly one.
    const int reservedB = Get<FakePoint>("B0")->IsConnectFull() + Get<FakePoint>("B1")->IsConnectFull();
    EXPECT_EQ(reservedB, 1);
    // Full chain: nothing, and the start group is marked connect-full.
    Get<FakePoint>("B0")->full = Get<FakePoint>("B1")->full = true;
    // A0 was merely reserved so far. Marking it full as well leaves no group in the chain with
    // room.
    Get<FakePoint>("A0")->full = true;
    EXPECT_EQ(start->GetNextTarget(), nullptr);
    EXPECT_TRUE(start->IsConnectFull);
    EXPECT_TRUE(start->IsFull()) << "full when every next group is";
}

TEST_F(GroupTest, AnAreaPicksTheLeastLoadedGroupAndFallsBackToItsAngryTarget) {
    // Both groups sit under the area and have two points each. The angry group lies outside it, so
    // the area can reach it only through AngryTarget.
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "Area", "components": [{"type": "TargetArea", "fields": {"TargetName": "xiuxian", "CheckChildName": true,
            "AngryTarget": {"ref": "Routes/Angry"}}}], "children": [
           {"name": "GA", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Lounge1"}}], "children": [)" +
              FakePoints("A", 2) + R"(]},
           {"name": "GB", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Lounge2"}}], "children": [)" +
              FakePoints("B", 2) + R"(]}]},
        {"name": "Angry", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ExitMP"}}], "children": [)" +
              FakePoints("X", 1) + R"(]}]}])",
              false);
    Step();
    auto* area = Get<TargetArea>("Area");
    EXPECT_EQ(OxPath::GetTargetGroup(TargetEnum::Lounge1), Get<TargetGroupBase>("GA")) << "children registered";
    struct Case {
        int a, b;       // totals of each group's first point
        bool aFull, bFull;
        const char* want;
    } cases[] = {
        {2, 1, false, false, "GB"},  // 1.0 vs 0.5 (weights 1 each... per group weight)
        {1, 2, false, false, "GA"},
        {1, 1, false, false, "GA"},  // equal totals, equal weights: the first stays
        {0, 5, true, false, "GB"},   // a full choice is replaced
        {5, 0, false, true, "GA"},   // a full group never replaces a free one
        {5, 0, true, true, "GB"},    // among full groups the later replaces
    };
    for (const Case& c : cases) {
        // Only the first point of each group carries agents. The second keeps its total of 0, so
        // the group totals are exactly c.a and c.b.
        Get<FakePoint>("A0")->total = c.a;
        Get<FakePoint>("B0")->total = c.b;
        // Both points have to be full before the group counts as full.
        Get<FakePoint>("A0")->full = Get<FakePoint>("A1")->full = c.aFull;
        Get<FakePoint>("B0")->full = Get<FakePoint>("B1")->full = c.bFull;
        EXPECT_EQ(area->GetNextTargetGroup(), Get<TargetGroupBase>(c.want)) << c.a << " " << c.b;
    }
    // With both groups switched off the area has nothing left to choose. That is different from
    // full groups, which the last row of the table still accepts.
    gh::SceneObject::Find("GA")->SetActive(false);
    gh::SceneObject::Find("GB")->SetActive(false);
    EXPECT_EQ(area->GetNextTargetGroup(), Get<TargetGroupBase>("Angry"));
    EXPECT_EQ(area->GetNextTarget(), Get<FakePoint>("X0"));
    // The reference and the flag are separate fields, so both are cleared to take the fallback
    // away.
    area->AngryTarget = {};
    area->hasAngryTarget = false;
    gh::LogCapture log;
    EXPECT_EQ(area->GetNextTarget(), nullptr);
    EXPECT_TRUE(log.Contains("no usable group and no angry target"));
}

TEST_F(GroupTest, EqualTotalsPreferTheHeavierGroupAndRatiosUseWeights) {
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "Area", "components": [{"type": "TargetArea", "fields": {"TargetName": "xiuxian"}}], "children": [
           {"name": "GA", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Lounge1"}}], "children": [)" +
              FakePoints("A", 1) + R"(]},
           {"name": "GB", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Lounge2"}}], "children": [)" +
              FakePoints("B", 1) + R"(]}]}]}])",
              false);
    Step();
    auto* area = Get<TargetArea>("Area");
    auto* ga = Get<TargetGroupBase>("GA");
    auto* gb = Get<TargetGroupBase>("GB");
    // The rows compare agents divided by group weight: 2/1 against 3/2 picks gb with 1.5, while
    // 2/2 against 1/1 is a tie at 1.0 and ga stays because it comes first. In the last row a
    // weight of 0 makes ga lose even to 5/1.
    struct Case {
        int ta;
        float wa;
        int tb;
        float wb;
        TargetGroupBase* want;
    } cases[] = {{2, 1, 3, 2, gb}, {2, 1, 2, 3, gb}, {2, 2, 1, 1, ga}, {1, 0, 5, 1, gb}};
    for (const Case& c : cases) {
        Get<FakePoint>("A0")->total = c.ta;
        // This is the weight of the group. The fake point inside keeps its own weight of 1.
        ga->Weight = c.wa;
        Get<FakePoint>("B0")->total = c.tb;
        gb->Weight = c.wb;
        EXPECT_EQ(area->GetNextTargetGroup(), c.want) << c.ta << "/" << c.wa << " vs " << c.tb << "/" << c.wb;
    }
}

TEST_F(GroupTest, TakeGroupsHookTheSeatChangeOnceAndCountTheirSeats) {
    // T0 stands for taking an agent off Seat0, so the take-off group can hand it out only while
    // Seat0 is occupied.
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "Seats", "components": [{"type": "TargetGroup", "fields": {"TargetName": "TestTarget1"}}], "children": [
           {"name": "Seat0", "components": [{"type": "TargetPoint"}]}]},
        {"name": "Off", "components": [{"type": "TargetTakeOffGroup", "fields": {"TargetName": "TestTarget2"}}], "children": [
           {"name": "T0", "components": [{"type": "TargetTakePoint", "fields": {"TargetTaken": {"ref": "Routes/Seats/Seat0"}}},
                                          {"type": "LinkAutoGo"}]}]}]}])",
              false);
    Step();
    auto* off = Get<TargetGroup>("Off");
    auto* seat = Get<TargetPoint>("Seat0");
    auto* take = Get<TargetTakePoint>("T0");
    EXPECT_EQ(off->GetNextTarget(), nullptr) << "every seat is empty";
    EXPECT_EQ(off->TotalAICount(), 1);
    // Occupied through the field, with no agent and no hand-out, which is enough for the group to
    // offer T0.
    seat->isEmpty = false;
    for (int i = 0; i < 3; ++i) {
        // T0 is freed before each request, since a one-point group hands out only an empty point.
        // A hook added per hand-out would make the count below 3.
        take->isEmpty = true;
        EXPECT_EQ(off->GetNextTarget(), take);
    }
    EXPECT_EQ(take->LinkObject->NextAction.Count(), 1u) << "hooked once however often handed out";
    // Fires the hook as if the agent had gone on. It needs no agent: it frees the seat, and the
    // seat's ExtraWeight goes from 0 to 1.
    take->LinkObject->NextAction.Invoke(nullptr);
    EXPECT_TRUE(seat->IsEmpty());
    EXPECT_EQ(seat->ExtraWeight, 1.0f);
}

TEST_F(GroupTest, CarParkWeightsMoveOnlyWhenAReservationReallyChanges) {
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "Park", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkLV1_1", "Weight": 3}}], "children": [
           {"name": "Seat", "components": [{"type": "TargetPoint"}]}]}]}])",
              false);
    Step();
    auto* park = Get<TargetGroup>("Park");
    auto* seat = Get<TargetPoint>("Seat");
    EXPECT_FLOAT_EQ(seat->Weight(), 1.0f) << "a fresh empty point weighs ExtraWeight + 1";
    // The reservation adds 1 to the group's weight of 3.
    seat->SetIsConnectFull(true);
    EXPECT_FLOAT_EQ(park->Weight, 4.0f);
    // Only the first call ends a reservation and takes the 1 back. If each call did, the weight
    // would end at 4 - 5 = -1.
    for (int i = 0; i < 5; ++i) seat->CallBackForGetOn(nullptr);  // frees, again and again
    EXPECT_FLOAT_EQ(park->Weight, 3.0f);
    EXPECT_FLOAT_EQ(seat->Weight(), 2.0f) << "taken and freed: 2";
}

TEST_F(GroupTest, WeightAdjustResetsEveryHundredFrames) {
    LoadScene(R"([{"name": "Lamp"}, {"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "G", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkLV1_1", "Weight": 2}},
            {"type": "TargetGroupWeightAdjust", "fields": {"ConnectObjects": [{"ref": "Lamp"}], "ConnectWeights": [5]}}],
         "children": [{"name": "Seat", "components": [{"type": "TargetPoint"}]}]}]}])",
              false);
    // The loops below wait for absolute frame numbers, so the frame counter must still be under
    // 100 at this point.
    auto* g = Get<TargetGroup>("G");
    while (gh::Time::frameCount() < 100) Step();
    // The base weight of 2 plus 5 for the lamp, which is switched on.
    EXPECT_FLOAT_EQ(g->Weight, 7.0f);
    Get<TargetPoint>("Seat")->SetIsConnectFull(true);
    while (gh::Time::frameCount() < 150) Step();
    EXPECT_FLOAT_EQ(g->Weight, 8.0f) << "the reservation stands between resets";
    gh::SceneObject::Find("Lamp")->SetActive(false);
    while (gh::Time::frameCount() < 200) Step();
    // The reset starts again from the base weight. It drops the lamp's 5 and also the 1 from the
    // reservation, although the seat was not released: 2, not 3.
    EXPECT_FLOAT_EQ(g->Weight, 2.0f);
}

TEST_F(GroupTest, DuplicateIdsKeepTheFirstAndLogEachDuplicate) {
    // Capturing starts before the scene is loaded, so messages written during loading or the first
    // step are both seen.
    gh::LogCapture log;
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "First", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Factory"}}]},
        {"name": "Holder", "children": [
           {"name": "Second", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Factory"}}]}]},
        {"name": "Third", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Factory"}}]}]}])",
              false);
    Step();
    EXPECT_EQ(OxPath::GetTargetGroup(TargetEnum::Factory), Get<TargetGroupBase>("First"));
    // One message for Second, which is nested one level deeper, and one for Third; the group that
    // was kept logs nothing. The text is compared as it stands, so a change to the logged wording
    // has to be made here too.
    EXPECT_EQ(log.Count("ERROR：InitTargetGroup() 重复包含路点组名称：Factory"), 2);
}

}  // namespace
}  // namespace agentstest
