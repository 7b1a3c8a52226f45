// The next-group selector (waiting for the station, the stay, the next-group choice) and the
// movement links.

#include "src/agents/links/LinkGroupMustPass.h"
#include "src/agents/links/LinkGroupSelector.h"
#include "src/agents/links/MovementLinks.h"
#include "src/agents/routes/OxPath.h"
#include "src/agents/routes/TargetGroup.h"
#include "src/agents/routes/TargetPoint.h"
#include "tests/agents/AgentsFixture.h"
#include "tests/agents/WorldFakes.h"

namespace agentstest {
namespace {

// Places the points 3 apart along z: prefix "A", n = 2 and x = 20 give A0 at (20, 0, 0) and A1 at
// (20, 0, 3). The extra text goes straight after the TargetPoint component, so it has to begin
// with a comma.
std::string Pts(const std::string& prefix, int n, float x, const std::string& extra = "") {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(i ? ", " : "") + R"({"name": ")" + prefix + std::to_string(i) + R"(", "transform": {"pos": [)" +
             std::to_string(x) + ", 0, " + std::to_string(i * 3) + R"(]}, "components": [{"type": "TargetPoint"})" + extra + "]}";
    return s;
}

// The group's name is also the prefix of its points, so group "G" holds "G0", which is how the
// tests find them.
std::string Grp(const std::string& name, const std::string& id, int n, float x, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "TargetGroup", "fields": {"TargetName": ")" + id +
           R"("}}], "children": [)" + Pts(name, n, x, extra) + "]}";
}

// Base for the selector tests. A worker is sent to the one spot of "Here", where the selector
// picks the next group from a list that each test supplies. Tests either call that choice
// directly, after setting loads by hand, or let the worker walk in and watch the stay and the
// departure.
class SelectorTest : public AgentsTest {
protected:
    void SetUp() override {
        AgentsTest::SetUp();
        RegisterWorldFakes(registry);
    }
    // "Here" (TestTarget1, id `hereId`) has one spot with a selector choosing among `next`.
    void Make(const std::string& next, const std::string& spotExtra = "", const std::string& hereId = "TestTarget1",
              const std::string& agentCounts = "") {
        // The template's own list ends at "Here", so where a worker goes next is up to the
        // selector. A, B and F have four points each, while the angry group has one.
        LoadScene(R"([{"name": "Machine", "components": [{"type": "StubStation"}]},
            {"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
            {"name": "Here", "components": [{"type": "TargetGroup", "fields": {"TargetName": ")" + hereId +
                  R"(", "AngryTarget": {"ref": "Routes/Angry"}}},
                {"type": "LinkGroupMustPass", "fields": {"NextTargetGroupList": [)" + next + R"(]}}],
             "children": [{"name": "Spot", "components": [{"type": "TargetPoint"}, {"type": "LinkGroupSelector", "fields": {"DelayTime": 2}})" +
                  spotExtra + R"(]}]}, )" +
                  Grp("A", "Lounge1", 4, 20) + ", " + Grp("B", "Lounge2", 4, 30) + ", " + Grp("F", "Factory", 4, 40) + ", " +
                  Grp("Angry", "ExitMP", 1, -20) + R"(]}, )" +
                  AgentTemplate("TestPassenger1", "TestPassenger",
                                R"("TargetGroupNameList": [")" + hereId + R"("], "speed": 40)" +
                                    (agentCounts.empty() ? "" : ", " + agentCounts)) +
                  "]");
        Step();
        // Looked up anew after each load, because a test may call Make several times and the old
        // pointer belongs to the earlier scene.
        selector = Get<LinkGroupSelector>("Spot");
    }
    // Takes the first n points of a group and frees the others. It needs a group of four points,
    // so n = 4 fills it and n = 0 empties it.
    void Take(const std::string& group, int n) {
        for (int i = 0; i < 4; ++i) Get<TargetBase>(group + std::to_string(i))->isEmpty = i >= n;
    }
    LinkGroupSelector* selector = nullptr;
};

const char* kAB = R"({"ref": "Routes/A"}, {"ref": "Routes/B"})";

TEST_F(SelectorTest, TheChoiceTable) {
    Make(kAB);
    auto* a = Get<TargetGroupBase>("A");
    auto* b = Get<TargetGroupBase>("B");
    // The loads are taken points divided by group weight. In the last row B has 4/9, about 0.44,
    // against 1/1 for A, yet A wins because B has no free point.
    struct Case {
        int ta;
        float wa;
        int tb;
        float wb;
        TargetGroupBase* want;
    } cases[] = {
        {2, 1, 3, 2, b},  // 1.5 < 2
        {2, 1, 2, 3, b},  // equal totals: the heavier
        {2, 2, 1, 1, a},  // 1.0 is not below 1.0
        {4, 1, 4, 1, b},  // both full: the later replaces the full choice
        {4, 1, 1, 1, b},  // a full choice is replaced
        {1, 1, 4, 9, a},  // a full group never replaces a free one, however light
    };
    for (const Case& c : cases) {
        Take("A", c.ta);
        Take("B", c.tb);
        a->Weight = c.wa;
        b->Weight = c.wb;
        EXPECT_EQ(selector->GetNextTargetGroupNormal(), c.want) << c.ta << "/" << c.wa << " vs " << c.tb << "/" << c.wb;
    }
    // Only B is left and it is full. A full group is still returned when there is nothing better.
    gh::SceneObject::Find("A")->SetActive(false);
    Take("B", 4);
    EXPECT_EQ(selector->GetNextTargetGroupNormal(), b) << "switched-off groups are skipped";
}

TEST_F(SelectorTest, TheFactoryShortcutNeedsAVisitLeft) {
    Make(R"({"ref": "Routes/F"}, {"ref": "Routes/A"})", "", "TestTarget1",
         R"("CanReachMultipleTimes": [{"TargetGroupOrArea": "Factory", "Count": 1}])");
    OxAILerp* w = Spawn("TestPassenger1");
    w->MoveToNextTarget(true);
    // Set by hand because the worker has not arrived yet, and the selector needs to know whose
    // remaining visits to look at.
    selector->curAI = gh::Ref<OxAILerp>(w);
    // With one visit left the factory wins over an empty lounge although all its four points are
    // taken. At 0 visits the shortcut is off and the lounge is chosen.
    Take("F", 4);
    EXPECT_EQ(selector->GetNextTargetGroupNormal(), Get<TargetGroupBase>("F")) << "even when full";
    w->CanReachMultipleTimesDic[TargetEnum::Factory] = 0;
    EXPECT_EQ(selector->GetNextTargetGroupNormal(), Get<TargetGroupBase>("A"));
}

TEST_F(SelectorTest, AGroupTheWorkerMayNotEnterAnyMoreIsNoChoice) {
    // The factory is the least loaded next group, but this worker has used up its factory visits:
    // sent there it would stand at this point for good, so the lounge is its choice.
    Make(R"({"ref": "Routes/F"}, {"ref": "Routes/A"})", "", "TestTarget1",
         R"("CanReachMultipleTimes": [{"TargetGroupOrArea": "Factory", "Count": 0}])");
    OxAILerp* w = Spawn("TestPassenger1");
    w->MoveToNextTarget(true);
    selector->curAI = gh::Ref<OxAILerp>(w);
    // The loads are 0 for the factory and 3 for the lounge, so load alone would pick the factory.
    // The count of 0 has to rule it out first.
    Take("F", 0);
    Take("A", 3);
    EXPECT_EQ(selector->GetNextTargetGroupNormal(), Get<TargetGroupBase>("A"));
    w->CanReachMultipleTimesDic[TargetEnum::Factory] = 2;
    Take("F", 1);
    EXPECT_EQ(selector->GetNextTargetGroupNormal(), Get<TargetGroupBase>("F")) << "with visits left it may go";
}

TEST_F(SelectorTest, AWorkerHeldForTheStayThenSentToTheChosenGroup) {
    Make(kAB);
    OxAILerp* w = Spawn("TestPassenger1");
    w->MoveToNextTarget(true);
    // On arrival the choice is made at once and the worker held; the departure comes after the
    // DelayTime of 2 seconds.
    ASSERT_TRUE(StepUntil([&] { return selector->isReached; }));
    EXPECT_FALSE(w->canMove);
    EXPECT_TRUE(Get<TargetBase>("Spot")->IsReach);
    ASSERT_EQ(w->TargetGroupList.size(), 1u) << "walked steps are dropped when the choice is inserted";
    // Both lounges are empty and weigh the same, so the first in the list, A, is chosen.
    EXPECT_EQ(w->TargetGroupList[0], TargetEnum::Lounge1);
    // 1.9 seconds is just inside the stay, and the further 0.2 makes 2.1, just past it.
    StepSeconds(1.9f);
    EXPECT_TRUE(selector->isReached);
    StepSeconds(0.2f);
    EXPECT_FALSE(selector->isReached);
    EXPECT_TRUE(w->canMove);
    EXPECT_EQ(w->CurTarget()->Group.Get(), Get<TargetGroupBase>("A"));
    // Leaving also frees the spot, so the next worker can be sent there.
    EXPECT_TRUE(Get<TargetBase>("Spot")->IsEmpty());
}

TEST_F(SelectorTest, LeavingALoungeGivesOneMoreFactoryVisit) {
    // Here the spot itself belongs to a lounge exit group, and the worker arrives with no factory
    // visits left.
    Make(kAB, "", "Lounge2Exit", R"("CanReachMultipleTimes": [{"TargetGroupOrArea": "Factory", "Count": 0}])");
    OxAILerp* w = Spawn("TestPassenger1");
    w->MoveToNextTarget(true);
    ASSERT_TRUE(StepUntil([&] { return selector->isReached; }));
    // The count has gone from 0 to 1 by the time the stay begins, not at its end.
    EXPECT_EQ(w->GetReachCount(TargetEnum::Factory), 1);
}

TEST_F(SelectorTest, WaitingForTheStationGivesUpAfterWaitingTime) {
    // The wait is counted in tenths of a second and the fraction is cut off: 0.15 gives 1 try, so
    // the worker leaves after about 0.1 seconds. 0 gives up at the first check, 0.5 allows 5
    // tries, and a negative time waits without limit.
    struct Case {
        float waitingTime;
        float gaveUpBy;  // seconds after arrival, or < 0: never
    } cases[] = {{0.15f, 0.1f}, {0.0f, 0.1f}, {0.5f, 0.5f}, {-1.0f, -1.0f}};
    for (const Case& c : cases) {
        Make(kAB, R"(, {"type": "ActionAnimMachine", "fields": {"AnimMachine": {"ref": "Machine"}}})", "TestTarget1", R"("CanReachMultipleTimes": [{"TargetGroupOrArea": "TestTarget1", "Count": 1}])");
        selector->WaitingTime = c.waitingTime;
        // The counter is derived from WaitingTime, so changing the time after loading means
        // setting both.
        selector->waittingCount = static_cast<int>(c.waitingTime * 10.0f);
        StepSeconds(0.2f);  // StartDelay has found the station
        OxAILerp* w = Spawn("TestPassenger1");
        w->MoveToNextTarget(true);
        // Waits for the end of the path and not for isReached, which stays false as long as the
        // selector is waiting for the station.
        ASSERT_TRUE(StepUntil([&] { return w->reachedEndOfPath; }));
        const float arrived = gh::Time::time();
        bool gaveUp = false;
        // A window of 1.5 seconds is well beyond the longest limit of 0.5, so a worker still there
        // at its end counts as one that does not give up.
        while (gh::Time::time() - arrived < 1.5f && !gaveUp) {
            Step();
            // Giving up shows as a new target; the stay never began, so isReached cannot tell.
            gaveUp = w->CurTarget() != Get<TargetBase>("Spot");
            if (gaveUp) {
                // The extra 0.05 seconds allows for a few frames between the decision and its
                // being seen.
                EXPECT_LE(gh::Time::time() - arrived, c.gaveUpBy + 0.05f) << c.waitingTime;
                EXPECT_EQ(w->GetReachCount(TargetEnum::TestTarget1), 1) << "one more visit allowed";
                EXPECT_FALSE(selector->isReached);
            }
        }
        EXPECT_EQ(gaveUp, c.gaveUpBy >= 0.0f) << c.waitingTime;
        if (c.gaveUpBy < 0.0f) {
            // The station has not been ready until now. The selector notices within its next tenth
            // of a second, hence the 0.15 below.
            Get<StubStation>("Machine")->enable = true;
            StepSeconds(0.15f);
            EXPECT_TRUE(selector->isReached) << "runs once the clip pauses";
        }
    }
}

TEST_F(SelectorTest, UpdateDelayTimeKeepsTheFractionDone) {
    Make(kAB);
    selector->DelayTime = 4.0f;
    // Half of the 4-second stay is done, so after the change to 6 seconds 3 of them count as done.
    // Keeping addTime at 2 would make the worker stay longer than its share.
    selector->addTime = 2.0f;
    selector->UpdateDelayTime(6.0f);
    EXPECT_FLOAT_EQ(selector->addTime, 3.0f);
    EXPECT_FLOAT_EQ(selector->DelayTime, 6.0f);
    // A very long delay must be stored as given, without being capped.
    selector->SetDelayTime(1000000000.0f);
    EXPECT_FLOAT_EQ(selector->DelayTime, 1000000000.0f);
}

TEST_F(SelectorTest, NoNextGroupInsertsNothingAndLogs) {
    gh::LogCapture log;
    Make("");
    OxAILerp* w = Spawn("TestPassenger1");
    w->MoveToNextTarget(true);
    ASSERT_TRUE(StepUntil([&] { return selector->isReached; }));
    // The one entry is still the worker's own first step. Walked steps are dropped only when a
    // choice is inserted, and here there is none.
    EXPECT_EQ(w->TargetGroupList.size(), 1u);
    EXPECT_TRUE(log.Contains("no next group to choose from"));
}

TEST_F(SelectorTest, WithNoPointToGoToTheWorkerIsSentToTheAngryGroup) {
    Make(R"({"ref": "Routes/A"})");
    // The lounge is full but is the only choice, so it is still picked on arrival. The lack of a
    // free point shows when the stay ends and the worker has to be sent there.
    Take("A", 4);
    int angry = 0;
    // Added before the worker sets out, so that no call is missed. It holds a reference to the
    // local counter and is therefore of use only within this test.
    Get<TargetBase>("Spot")->AngryAction.Add(AgentCallbacks::Handler(nullptr, [&](OxAILerp*) { ++angry; }));
    OxAILerp* w = Spawn("TestPassenger1");
    w->MoveToNextTarget(true);
    ASSERT_TRUE(StepUntil([&] { return selector->isReached; }));
    // Just past the 2-second stay, which the worker serves in full before it is turned away.
    StepSeconds(2.1f);
    EXPECT_EQ(w->CurTarget()->Group.Get(), Get<TargetGroupBase>("Angry"));
    EXPECT_EQ(angry, 1);
}

// Takes over the registration of the fakes. These tests load their own scenes and do not call
// Make, so selector stays null here.
class MovementLinkTest : public SelectorTest {};

TEST_F(MovementLinkTest, AutoGoSendsTheAgentOnAfterItsDelayUnlessASelectorDecides) {
    // G0 has only the auto-go link, with a delay of 1 second. H0 has an auto-go link without a set
    // delay next to a selector whose 99-second stay outlasts the test, so an early departure from
    // H0 could come only from the auto-go link.
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [)" +
              Grp("G", "TestTarget1", 1, 5, R"(, {"type": "LinkAutoGo", "fields": {"DelayTime": 1}})") + ", " +
              Grp("H", "TestTarget2", 1, 10, R"(, {"type": "LinkAutoGo"}, {"type": "LinkGroupSelector", "fields": {"DelayTime": 99}})") +
              ", " + Grp("Out", "ExitMP", 2, 20) + "]}, " +
              AgentTemplate("TestPassenger1", "TestPassenger", R"("TargetGroupNameList": ["TestTarget1", "ExitMP"], "speed": 40)") + ", " +
              AgentTemplate("TestPassenger2", "TestPassenger", R"("TargetGroupNameList": ["TestTarget2", "ExitMP"], "speed": 40)") + "]");
    Step();
    OxAILerp* a = Spawn("TestPassenger1");
    OxAILerp* b = Spawn("TestPassenger2");
    int left = 0;
    Get<LinkBase>("G0")->NextAction.Add(AgentCallbacks::Handler(nullptr, [&](OxAILerp*) { ++left; }));
    a->MoveToNextTarget(true);
    b->MoveToNextTarget(true);
    ASSERT_TRUE(StepUntil([&] { return Get<TargetBase>("G0")->IsReach; }));
    StepSeconds(0.9f);
    EXPECT_EQ(left, 0);
    // Together 1.1 seconds since the arrival, just past the delay of 1, and the action has fired
    // exactly once.
    StepSeconds(0.2f);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(a->CurTarget()->Group.Get(), Get<TargetGroupBase>("Out"));
    EXPECT_TRUE(Get<TargetBase>("G0")->IsEmpty());
    EXPECT_EQ(b->CurTarget(), Get<TargetBase>("H0")) << "the selector holds it";
}

TEST_F(MovementLinkTest, DestroyRemovesEveryWaitingAgent) {
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [)" +
              Grp("G", "TestTarget1", 1, 5, R"(, {"type": "LinkDestroy", "fields": {"DelayTime": 2}})") + "]}, " +
              AgentTemplate("TestPassenger1", "TestPassenger", R"("TargetGroupNameList": ["TestTarget1"])") + "]");
    Step();
    auto* link = Get<LinkDestroy>("G0");
    OxAILerp* a = Spawn("TestPassenger1");
    OxAILerp* b = Spawn("TestPassenger1", {0, 0, 1});
    // Run is called directly, so the two agents overlap at a single point without any walking or
    // hand-out.
    link->Run(a);
    StepSeconds(1.0f);
    link->Run(b);
    // At 2.05 seconds the first agent's 2 seconds are over, while the second, which came at 1.0,
    // is due at 3.0. The next wait ends at 3.1.
    StepSeconds(1.05f);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    StepSeconds(1.05f);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "the second arrival is not stranded";
    // The link is idle and the point free only after the last waiting agent has gone.
    EXPECT_FALSE(link->isReached);
    EXPECT_TRUE(Get<TargetBase>("G0")->IsEmpty());
}

TEST_F(MovementLinkTest, SpeedChangesCompoundAndBadScalesAreRefused) {
    gh::LogCapture log;
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [)" +
              Grp("G", "TestTarget1", 1, 5, R"(, {"type": "LinkSpeedChange", "fields": {"SpeedScale": 0.5}})") + ", " +
              Grp("Bad", "TestTarget2", 1, 5, R"(, {"type": "LinkSpeedChange", "fields": {"SpeedScale": 0}})") + ", " +
              Grp("Out", "ExitMP", 3, 20) + "]}, " +
              AgentTemplate("TestPassenger1", "TestPassenger", R"("TargetGroupNameList": ["ExitMP"], "speed": 8)") + "]");
    Step();
    // The bad scale is reported at start-up, before any agent runs the link.
    EXPECT_TRUE(log.Contains("SpeedScale must be above 0"));
    OxAILerp* a = Spawn("TestPassenger1");
    a->MoveToNextTarget(true);
    Get<LinkSpeedChange>("G0")->Run(a);
    Get<LinkSpeedChange>("G0")->Run(a);
    // Each run multiplies the current speed: 8 becomes 4 and then 2.
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    Get<LinkSpeedChange>("Bad0")->Run(a);
    // A scale of 0 would stop the agent for good, so the refused link leaves the speed at 2.
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
}

TEST_F(MovementLinkTest, RotateLinksSwitchTheFacing) {
    LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [)" +
              Grp("G", "TestTarget1", 1, 5, R"(, {"type": "LinkRotateDisable"}, {"type": "LinkAutoGo"})") + ", " +
              Grp("E", "TestTarget2", 1, 5, R"(, {"type": "LinkRotateEnable"})") + ", " + Grp("Out", "ExitMP", 3, 20) + "]}, " +
              AgentTemplate("TestPassenger1", "TestPassenger", R"("TargetGroupNameList": ["TestTarget1", "ExitMP"])") + "]");
    Step();
    OxAILerp* a = Spawn("TestPassenger1");
    a->MoveToNextTarget(true);
    // Calling OnReached by hand runs the links on the point without the walk. The first link
    // changes the facing, and the second sends the agent on.
    Get<TargetPoint>("G0")->OnReached(a);
    EXPECT_TRUE(a->reverseRotation);
    EXPECT_FALSE(a->enableRotation);
    Get<LinkRotateEnable>("E0")->Run(a);
    // Turning the facing back on is requested through its own flag, resetRotation.
    EXPECT_TRUE(a->resetRotation);
    EXPECT_EQ(a->AIState, AIStateEnum::ToTarget) << "sent on at once without a selector";
}

}  // namespace
}  // namespace agentstest
