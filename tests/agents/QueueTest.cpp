// Station queues: the places, the weight, admitting promised agents, turning agents away when the
// line is full, the line length from the game state, moving up, boarding, and a whole walk
// through car-park, entrance and station queues.

#include "src/agents/AgentWorld.h"
#include "src/agents/links/LinkBase.h"
#include "src/agents/routes/OxPath.h"
#include "src/agents/routes/TargetGroup.h"
#include "src/agents/routes/TargetQueue.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"
#include "src/state/StateTypes.h"
#include "tests/agents/AgentsFixture.h"
#include "tests/agents/WorldFakes.h"

namespace agentstest {
namespace {

// Holds the agent that reaches it until the test lets it go.
class HoldLink : public LinkBase {
public:
    // Holds the agents in the order the link ran for them, so the size tells how often a head
    // reached the front and the index tells who it was.
    std::vector<gh::Ref<OxAILerp>> runs;
    void Run(OxAILerp* ai) override {
        LinkBase::Run(ai);
        runs.emplace_back(ai);
    }
    static void Describe(gh::TypeBuilder<HoldLink>& t) { t.Base<LinkBase>(); }
};

// Returns n comma-separated scene objects without enclosing brackets, spaced 3 units apart along
// z. Seats("O", 2, 40) gives O0 at (40, 0, 0) and O1 at (40, 0, 3). A non-empty link must be a
// whole component in JSON; it is placed after the TargetPoint.
std::string Seats(const std::string& prefix, int n, float x, const std::string& link = "") {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(i ? ", " : "") + R"({"name": ")" + prefix + std::to_string(i) + R"(", "transform": {"pos": [)" +
             std::to_string(x) + ", 0, " + std::to_string(i * 3) + R"(]}, "components": [{"type": "TargetPoint"})" +
             (link.empty() ? "" : ", " + link) + "]}";
    return s;
}

// MakeLine builds one queue with its way out and its angry seats, and Send puts agents on the
// route towards it. HoldLink keeps the head in place, so a test decides when the line moves by
// calling one of the queue's callbacks. The pointers queue and hold are null until a test loads
// its scene and looks them up.
class QueueTest : public AgentsTest {
protected:
    void SetUp() override {
        AgentsTest::SetUp();
        // The types have to be registered before any scene that names them is loaded.
        registry.Register<HoldLink>("HoldLink");
        RegisterWorldFakes(registry);
        RegisterStateTypes(registry);
    }
    // A station queue (id 301, limit `limit`) in group Machine1_1 with an angry group and an exit.
    void MakeLine(int limit, int angrySeats = 1, const std::string& queueExtra = "") {
        // queueExtra is pasted straight into the queue's component list, so it must begin with a
        // comma. The agents' route is Machine1_1 and then Exit1_1, which is why an agent released
        // from the line heads for the O seats, while one turned away is offered the X seats.
        LoadScene(R"([{"name": "Machine", "components": [{"type": "StubStation"}]},
            {"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
            {"name": "Line", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Machine1_1", "AngryTarget": {"ref": "Routes/Angry"}}}],
             "children": [{"name": "Queue", "transform": {"pos": [0, 0, -20]}, "components": [
                {"type": "TargetQueue", "fields": {"LimitCount": )" + std::to_string(limit) +
                      R"(, "ID": 301}}, {"type": "HoldLink"})" + queueExtra + R"(]}]},
            {"name": "Angry", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ExitMP"}}], "children": [)" +
                      Seats("X", angrySeats, 30) + R"(]},
            {"name": "Out", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Exit1_1"}}], "children": [)" +
                      Seats("O", 6, -30) + R"(]}]},
            )" + AgentTemplate("TestPassenger1", "TestPassenger", R"("TargetGroupNameList": ["Machine1_1", "Exit1_1"], "speed": 40)") +
                      "]");
        Step();
        queue = Get<TargetQueue>("Queue");
        hold = Get<HoldLink>("Queue");
    }
    OxAILerp* Send() {
        OxAILerp* a = Spawn("TestPassenger1", {0, 0, 30});
        // The target is chosen inside this call, before any frame runs, so the queue's OrderCount
        // already includes the agent when Send returns.
        a->MoveToNextTarget(true);
        return a;
    }
    TargetQueue* queue = nullptr;
    HoldLink* hold = nullptr;
};

TEST_F(QueueTest, PlacesRunFromTheHeadTwentyUnitsOutBackToThePoint) {
    MakeLine(5);
    // The point stands at z = -20 and the head 20 units ahead at z = 0. With 2 units between
    // places that makes 20 / 2 + 1 = 11, and index 4 lies at 0 - 4 * 2 = -8. The limit of 5 does
    // not shorten the list.
    ASSERT_EQ(queue->AIQueuePosList.size(), 11u);
    EXPECT_EQ(queue->AIQueuePosList.front(), (gh::Vec3{0, 0, 0}));
    EXPECT_EQ(queue->AIQueuePosList.back(), (gh::Vec3{0, 0, -20}));
    EXPECT_EQ(queue->GetQueuePosByIndex(4), (gh::Vec3{0, 0, -8}));
}

TEST_F(QueueTest, AStationWithACarBodyAddsFiveToTheWeightOnEitherMap) {
    for (const char* action : {"ActionAnimMachine", "ActionAnimMachineIndia"}) {
        // Each action component refers to the station through a field of its own, so component and
        // field name must be paired.
        const std::string field = std::string(action) == "ActionAnimMachine" ? "AnimMachine" : "AnimMachineIndia";
        MakeLine(5, 1, std::string(R"(, {"type": ")") + action + R"(", "fields": {")" + field + R"(": {"ref": "Machine"}}})");
        EXPECT_FLOAT_EQ(queue->Weight(), queue->ExtraWeight + 5.0f);
        Get<StubStation>("Machine")->occupied = "已占用";
        EXPECT_FLOAT_EQ(queue->Weight(), queue->ExtraWeight + 5.0f) << "the station is looked up a second after start";
        // Once the station has been looked up, its occupied state adds a second 5 to the weight,
        // which gives ExtraWeight + 10.
        StepSeconds(1.1f);
        EXPECT_FLOAT_EQ(queue->Weight(), queue->ExtraWeight + 10.0f) << action;
    }
}

TEST_F(QueueTest, PromisedAgentsCountAndAreAllAdmitted) {
    MakeLine(2);
    OxAILerp* a = Send();
    OxAILerp* b = Send();
    // Both agents are promised but still walking. Promises fill the limit of 2, so the line counts
    // as full for others, yet its seats are free because AIQueue is empty. Checking IsFull on
    // arrival would turn away the very agents that were promised a place.
    EXPECT_EQ(queue->OrderCount, 2);
    EXPECT_TRUE(queue->IsFull());
    EXPECT_TRUE(queue->HasEmptyQueueSeat());
    ASSERT_TRUE(StepUntil([&] { return queue->AIQueue.size() == 2 && hold->runs.size() == 1; }));
    // Each promise is given up as its agent joins; otherwise one agent would count twice, once as
    // promised and once in line.
    EXPECT_EQ(queue->OrderCount, 0);
    EXPECT_EQ(a->QueueIndex, 0);
    EXPECT_EQ(b->QueueIndex, 1);
    ASSERT_TRUE(StepUntil([&] { return b->AIState == AIStateEnum::Waiting; }));
    EXPECT_NEAR(gh::Vec3::Distance(b->transform()->position(), queue->GetQueuePosByIndex(1)), 0.0f, 1e-3f);
    EXPECT_EQ(hold->runs.size(), 1u) << "only the head runs the links";
}

TEST_F(QueueTest, AFullLineSendsAgentsToTheAngryGroupAndRetriesEverySecond) {
    MakeLine(1, 1);
    int angry = 0;
    // Counts the angry notices, which must come only when an agent is really given an angry seat.
    queue->AngryAction.Add(AgentCallbacks::Handler(nullptr, [&](OxAILerp*) { ++angry; }));
    OxAILerp* a = Send();
    ASSERT_TRUE(StepUntil([&] { return queue->AIQueue.size() == 1; }));
    OxAILerp* b = Send();
    ASSERT_EQ(b->AIState, AIStateEnum::ToTarget) << "the queue is handed out even when full";
    // The refusal comes on arrival, not when the target is chosen, so b walks to the line before
    // its target changes.
    ASSERT_TRUE(StepUntil([&] { return b->CurTarget() != queue; }));
    EXPECT_EQ(b->CurTarget(), Get<TargetBase>("X0"));
    EXPECT_EQ(angry, 1);
    ASSERT_EQ(b->AngryTargetGroupList.size(), 1u);
    EXPECT_EQ(b->AngryTargetGroupList[0], TargetEnum::ExitMP);
    // The angry seat is taken now: the next one waits and retries its route every second, which
    // takes it on to its next group.
    OxAILerp* c = Send();
    ASSERT_TRUE(StepUntil([&] { return c->AIState == AIStateEnum::Waiting; }));
    // The promise to c has to be dropped although c found no other target; a leftover count would
    // take up a place in the line for good.
    EXPECT_EQ(queue->OrderCount, 0);
    EXPECT_EQ(queue->AIQueue.size(), 1u);
    StepSeconds(1.1f);
    EXPECT_EQ(c->AIState, AIStateEnum::ToTarget);
    EXPECT_EQ(c->CurTarget()->Group.Get(), Get<TargetGroupBase>("Out"));
    EXPECT_EQ(angry, 1) << "no angry face without an angry point";
    (void)a;
}

TEST_F(QueueTest, ATurnedAwayWorkerWithNothingLeftOnItsRouteTakesTheWayOutOnceOneIsFree) {
    // The worker may visit the line once and has no group after it: turned away while the only
    // way out is taken, its route can never take it anywhere again.
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "Line", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Machine1_1", "AngryTarget": {"ref": "Routes/Angry"}}}],
         "children": [{"name": "Queue", "transform": {"pos": [0, 0, -20]}, "components": [
            {"type": "TargetQueue", "fields": {"LimitCount": 1, "ID": 301}}, {"type": "HoldLink"}]}]},
        {"name": "Angry", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ExitMP"}}], "children": [)" +
              Seats("X", 1, 30) + R"(]}]},
        )" + AgentTemplate("TestPassenger1", "TestPassenger",
                           R"("TargetGroupNameList": ["Machine1_1"], "speed": 40,
                              "CanReachMultipleTimes": [{"TargetGroupOrArea": "Machine1_1", "Count": 1}])") +
              "]");
    Step();
    // This scene is built without MakeLine, so queue has to be set by hand and hold stays null.
    queue = Get<TargetQueue>("Queue");
    TargetBase* exit = Get<TargetBase>("X0");
    OxAILerp* head = Send();
    ASSERT_TRUE(StepUntil([&] { return queue->AIQueue.size() == 1; }));
    OxAILerp* first = Send();
    ASSERT_TRUE(StepUntil([&] { return first->CurTarget() == exit; })) << "the first one turned away takes the way out";
    OxAILerp* late = Send();
    ASSERT_TRUE(StepUntil([&] { return late->AIState == AIStateEnum::Waiting; }));
    // A turned-away agent lets go of the queue as its target while it waits, so it is no longer
    // tied to a line that refused it.
    EXPECT_EQ(late->CurTarget(), nullptr);
    // Long enough for two retries, both of which must fail while the first agent still owns the
    // seat.
    StepSeconds(2.1f);
    EXPECT_EQ(late->AIState, AIStateEnum::Waiting) << "the way out is still taken";
    // The way out frees: the waiting worker takes it at its next retry.
    exit->CallBackForDestroyFirstAI(first);
    ASSERT_TRUE(StepUntil([&] { return late->CurTarget() == exit && late->AIState == AIStateEnum::ToTarget; }, 300));
    EXPECT_EQ(queue->OrderCount, 0);
    (void)head;
}

TEST_F(QueueTest, TheLineLengthComesFromTheGameStateForItsOwnId) {
    MakeLine(5);
    auto* hub = gh::SceneObject::Create("Hub")->AddComponent<GlobalData>();
    hub->saveDomain = std::make_shared<GameDataDomain>();
    hub->saveDomain->rukouList.resize(2);
    hub->saveDomain->rukouList[0].isSHowBtnBuy = false;
    hub->saveDomain->rukouList[0].lineNum = 7;
    auto& bus = Oxbow::OxMessageT::Instance();
    // This message is for queue 302. Queue 301 keeps its 5 although its stored length is already
    // 7, which also shows that changing the state has no effect until the queue's own message
    // arrives.
    bus.SendMessage("UpdateQueueNum302", "");
    EXPECT_EQ(queue->LimitCount, 5);
    bus.SendMessage("UpdateQueueNum301", "");
    EXPECT_EQ(queue->LimitCount, 7);
    gh::LogCapture log;
    // A length of 30 exceeds the 11 places and is cut to 11 with a log entry; without the cut,
    // later agents would get an index that has no position.
    hub->saveDomain->rukouList[0].lineNum = 30;
    bus.SendMessage("UpdateQueueNum301", "");
    EXPECT_EQ(queue->LimitCount, 11) << "never more than the places";
    EXPECT_TRUE(log.Contains("longer than its 11 places"));
    // Zero is not taken as a length: the queue keeps its previous limit of 11 instead of closing.
    hub->saveDomain->rukouList[0].lineNum = 0;
    bus.SendMessage("UpdateQueueNum301", "");
    EXPECT_EQ(queue->LimitCount, 11);
}

TEST_F(QueueTest, WhenTheHeadLeavesEveryoneMovesUpAndTheNewHeadRunsTheLinks) {
    MakeLine(5);
    std::vector<OxAILerp*> agents;
    for (int i = 0; i < 3; ++i) agents.push_back(Send());
    auto allWaiting = [&] {
        for (OxAILerp* a : agents)
            if (a->AIState != AIStateEnum::Waiting) return false;
        // Waiting alone does not prove an agent is in line, since one that was turned away can be
        // waiting too, so the size is checked as well.
        return queue->AIQueue.size() == 3;
    };
    ASSERT_TRUE(StepUntil(allWaiting));
    ASSERT_EQ(hold->runs.size(), 1u);
    // Sends the head to its next target and takes it out of the line. The indices shift within
    // this call, from 1 to 0 and from 2 to 1, but the agents still have to walk to their new
    // places.
    queue->CallBack(agents[0], nullptr);
    EXPECT_EQ(agents[0]->AIState, AIStateEnum::ToTarget);
    EXPECT_EQ(queue->AIQueue.size(), 2u);
    EXPECT_EQ(agents[1]->QueueIndex, 0);
    EXPECT_EQ(agents[2]->QueueIndex, 1);
    // The links run for the new head once it has walked up, not when its index becomes 0; its
    // position at place 0 is checked below.
    ASSERT_TRUE(StepUntil([&] { return hold->runs.size() == 2; }));
    EXPECT_EQ(hold->runs[1].Get(), agents[1]);
    EXPECT_NEAR(gh::Vec3::Distance(agents[1]->transform()->position(), queue->GetQueuePosByIndex(0)), 0.0f, 1e-3f);
    EXPECT_FALSE(queue->IsEmpty());
}

TEST_F(QueueTest, AHeadThatBoardsLeavesAnEmptiedLineFree) {
    MakeLine(5);
    OxAILerp* a = Send();
    ASSERT_TRUE(StepUntil([&] { return hold->runs.size() == 1; }));
    EXPECT_FALSE(queue->IsEmpty());
    // Boarding takes the head out without giving it a next target. IsEmpty has to follow, or the
    // emptied line would still look taken.
    queue->CallBackForGetOn(a);
    EXPECT_TRUE(queue->AIQueue.empty());
    EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(QueueTest, AHeadLeavingOnTheRetryPathLeavesAnEmptiedLineFree) {
    MakeLine(5);
    OxAILerp* a = Send();
    ASSERT_TRUE(StepUntil([&] { return hold->runs.size() == 1; }));
    // With all six seats marked as taken by hand, the head has no next target when it is released.
    for (int i = 0; i < 6; ++i) Get<TargetBase>("O" + std::to_string(i))->isEmpty = false;  // nowhere to go
    queue->CallBack(a, nullptr);
    EXPECT_EQ(a->AIState, AIStateEnum::Waiting);
    // The head keeps its place while it retries, so nobody behind it can move up. It leaves the
    // line only when a retry finds a target, here after O3 is freed.
    EXPECT_EQ(queue->AIQueue.size(), 1u);
    Get<TargetBase>("O3")->isEmpty = true;
    StepSeconds(1.1f);
    EXPECT_EQ(a->AIState, AIStateEnum::ToTarget);
    EXPECT_TRUE(queue->AIQueue.empty());
    EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(QueueTest, AWaitingActionIsRunInsteadOfTheRetry) {
    MakeLine(5);
    OxAILerp* a = Send();
    ASSERT_TRUE(StepUntil([&] { return hold->runs.size() == 1; }));
    for (int i = 0; i < 6; ++i) Get<TargetBase>("O" + std::to_string(i))->isEmpty = false;
    int waited = 0;
    // Passing an action replaces the retry: it runs once, within the call, and the head then stays
    // until something else sends it on. Freeing O3 and waiting 2 seconds, time for two retries,
    // must therefore change nothing.
    queue->CallBack(a, [&] { ++waited; });
    EXPECT_EQ(waited, 1);
    Get<TargetBase>("O3")->isEmpty = true;
    StepSeconds(2.0f);
    EXPECT_EQ(a->AIState, AIStateEnum::Waiting) << "no retry was started";
}

TEST_F(QueueTest, ARemovedHeadLeavesTheLineAndGoesBackToItsPool) {
    MakeLine(5);
    OxAILerp* a = Send();
    OxAILerp* b = Send();
    ASSERT_TRUE(StepUntil([&] { return queue->AIQueue.size() == 2 && b->AIState == AIStateEnum::Waiting; }));
    // Removes the head for good instead of sending it to another target. The agent is inactive
    // within two frames, and b moves up to index 0, which makes it the head that the second call
    // removes.
    queue->CallBackForDestroyFirstAI(a);
    Step(gh::test::TestEngine::kFrame, 2);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(b->QueueIndex, 0);
    queue->CallBackForDestroyFirstAI(b);
    EXPECT_TRUE(queue->IsEmpty());
}

// Car-park queue, entrance queue, station queue, then out; each head is sent on a moment after it
// arrives and the last point removes the agent.
TEST_F(QueueTest, AWalkThroughThreeQueuesLeavesEverythingFree) {
    // Builds a group holding one queue, named after the group with a Q added: queueGroup("Park",
    // "ParkMP1", 10, 0) gives the queue ParkQ at x = 10. LinkAutoGo releases each head after 0.5
    // seconds, so no test code has to call the queue.
    auto queueGroup = [](const std::string& name, const std::string& id, float x, int qid) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "TargetGroup", "fields": {"TargetName": ")" + id +
               R"("}}], "children": [{"name": ")" + name + R"(Q", "transform": {"pos": [)" + std::to_string(x) +
               R"(, 0, 0]}, "components": [{"type": "TargetQueue", "fields": {"ID": )" + std::to_string(qid) +
               R"(, "QueueInterval": 1}}, {"type": "LinkAutoGo", "fields": {"DelayTime": 0.5}}]}]})";
    };
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [)" +
              queueGroup("Park", "ParkMP1", 10, 0) + ", " + queueGroup("Entr", "EntrMP", 20, 301) + ", " +
              queueGroup("Station", "Machine1_1", 30, 1) + R"(,
        {"name": "Out", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ExitMP"}}], "children": [)" +
              Seats("O", 2, 40, R"({"type": "LinkDestroy", "fields": {"DelayTime": 0.2}})") + R"(]}]},
        )" + AgentTemplate("TestPassenger1", "TestPassenger",
                           R"("TargetGroupNameList": ["ParkMP1", "EntrMP", "Machine1_1", "ExitMP"], "speed": 30)") +
              "]");
    Step();
    std::vector<OxAILerp*> agents;
    for (int i = 0; i < 3; ++i) {
        agents.push_back(Spawn("TestPassenger1", {0, 0, static_cast<float>(i)}));
        agents.back()->MoveToNextTarget(true);
    }
    // The agents are pooled, so being inactive is the sign that they have finished the route.
    ASSERT_TRUE(StepUntil([&] {
        for (OxAILerp* a : agents)
            if (a->gameObject()->activeSelf()) return false;
        return true;
    }, 3000));
    // The last agent waits behind two others in the first queue, which takes 3 * 0.5 seconds, then
    // 0.5 in each of the next two and 0.2 at the exit: 2.7 seconds before any walking.
    EXPECT_GT(gh::Time::time(), 2.0f) << "three queues take their time";
    for (const char* q : {"ParkQ", "EntrQ", "StationQ"}) {
        auto* t = Get<TargetQueue>(q);
        EXPECT_TRUE(t->AIQueue.empty()) << q;
        EXPECT_EQ(t->OrderCount, 0) << q;
        EXPECT_TRUE(t->IsEmpty()) << q;
        // These flags are kept apart from the list of agents, so an empty AIQueue does not prove
        // that they were reset.
        EXPECT_FALSE(t->IsConnectFull()) << q;
        EXPECT_FALSE(t->IsReach) << q;
    }
    // Three agents left through two seats, so at least one seat was used twice, and both must be
    // free again at the end.
    for (const char* o : {"O0", "O1"}) EXPECT_TRUE(Get<TargetBase>(o)->IsEmpty()) << o;
    EXPECT_EQ(Get<TargetGroupBase>("Out")->TotalAICount(), 0);
}

}  // namespace
}  // namespace agentstest
