// The agent's movement: searching once per destination, walking at its speed, the off-screen
// stepping, the arrival notice, path switches, facing, and the failed or zero-length searches.

#include <cmath>

#include "tests/agents/AgentsFixture.h"

namespace agentstest {
namespace {

constexpr float kDt = gh::test::TestEngine::kFrame;

// Each test goes through the same steps: Make builds the scene, MoveToPos asks for a walk, and
// Step or StepUntil runs frames until the agent or the scripted search shows the expected state.
// Make must come first because agent and point stay null until then.
class MoverTest : public AgentsTest {
protected:
    OxAILerp* agent = nullptr;
    CountingPoint* point = nullptr;

    // The fields text goes into the agent's template as JSON members, for example "speed": 60, so
    // it must be a valid fragment without braces. Binding the agent to the point is what lets
    // arrivals show up in point->reached.
    void Make(gh::Vec3 start, const std::string& fields = "") {
        LoadScene("[" + AgentTemplate("TestCar1", "TestCar", fields) +
                  R"(, {"name": "Point", "components": [{"type": "CountingPoint"}]}])");
        agent = Spawn("TestCar1", start);
        point = Get<CountingPoint>("Point");
        agent->SetCurTarget(point);
    }
    float X() const { return agent->transform()->position().x; }
};

TEST_F(MoverTest, WalksToItsDestinationAtItsSpeedAndArrivesOnce) {
    Make({0, 0, 0});
    Step();
    agent->MoveToPos({10, 0, 0});
    Step();  // searched and answered in this frame
    EXPECT_EQ(search.calls, 1);
    EXPECT_TRUE(agent->hasPath());
    Step();
    // Two frames have run since the order, yet the agent has covered one frame's travel at speed
    // 8: the frame that answers the search adds no movement.
    EXPECT_NEAR(X(), 8.0f * kDt, 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return point->reached > 0; }));
    EXPECT_NEAR(X(), 10.0f, 1e-3f);
    // Standing at the end for 60 more frames would expose an arrival notice or a search that
    // repeats every frame.
    Step(kDt, 60);
    EXPECT_EQ(point->reached, 1);
    EXPECT_EQ(search.calls, 1) << "each destination is searched once";
    EXPECT_TRUE(agent->reachedDestination());
}

TEST_F(MoverTest, StoppedOrFrozenAgentsNeitherMoveNorArrive) {
    Make({0, 0, 0});
    Step();
    // The target is so near that one free frame is enough to arrive, so 30 frames without a notice
    // show that each switch holds back the arrival as well as the walk.
    agent->MoveToPos({0.05f, 0, 0});
    agent->isStopped = true;
    Step(kDt, 30);
    EXPECT_EQ(point->reached, 0);
    EXPECT_NEAR(X(), 0.0f, 1e-5f);
    agent->isStopped = false;
    agent->canMove = false;
    Step(kDt, 30);
    EXPECT_EQ(point->reached, 0);
    agent->canMove = true;
    Step();
    EXPECT_EQ(point->reached, 1);
}

TEST_F(MoverTest, OffScreenAgentsStepEveryTwentiethFrameOverTheSameDistance) {
    Make({1000, 0, 0});
    // Both agents have 100 units to walk in the same direction, far enough that neither arrives
    // while the distances are compared.
    OxAILerp* onScreen = Spawn("TestCar1", {0, 0, 5});
    onScreen->SetCurTarget(point);
    agent->MoveToPos({1000, 0, 100});
    onScreen->MoveToPos({0, 0, 105});
    // Align on a multiple of 20 after both have their paths.
    while (gh::Time::frameCount() % 20 != 0 || !agent->hasPath() || !onScreen->hasPath()) Step();
    Step(kDt, 20);
    const float offStart = agent->transform()->position().z;
    const float onStart = onScreen->transform()->position().z;
    float offSeen = offStart;
    int offMoves = 0;
    // Any 20 consecutive frames hold exactly one multiple of 20, so the off-screen agent must jump
    // once, and that jump must make up for the 19 frames it stood still.
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_EQ(agent->updateInterval, 20);
        EXPECT_EQ(onScreen->updateInterval, 1);
        if (agent->transform()->position().z != offSeen) {
            ++offMoves;
            offSeen = agent->transform()->position().z;
        }
    }
    EXPECT_EQ(offMoves, 1) << "one jump in 20 frames";
    EXPECT_NEAR(agent->transform()->position().z - offStart, onScreen->transform()->position().z - onStart, 1e-3f);
    EXPECT_NEAR(onScreen->transform()->position().z - onStart, 20 * 8.0f * kDt, 1e-3f);
}

TEST_F(MoverTest, AnAgentComingIntoViewStepsOnTheNextFrame) {
    Make({70, 0, 0}, R"("speed": 60)");
    agent->MoveToPos({0, 0, 0});
    // Walk in from off screen: the frame after a step lands in view, the agent moves again.
    bool sawEntry = false;
    for (int i = 0; i < 400 && !sawEntry; ++i) {
        // The interval and position are read before the step because the step itself can change
        // both; the drop from 20 to 1 is visible only by comparing the two sides.
        const bool wasOff = agent->updateInterval == 20;
        const float before = X();
        Step();
        if (wasOff && agent->updateInterval == 1) {
            EXPECT_NE(X(), before) << "moves on the frame the interval drops";
            sawEntry = true;
        }
    }
    // Without this check the test would pass even if the agent stayed off screen for all 400
    // frames, since the expectation in the loop would not have run.
    EXPECT_TRUE(sawEntry);
}

TEST_F(MoverTest, OnePointPathIsWalkedFromWhereTheAgentStands) {
    Make({0, 0, 0});
    // A single point makes no segment by itself, so the agent's own position has to serve as the
    // start of the path.
    search.scripted = {{4, 0, 0}};
    agent->MoveToPos({4, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return point->reached > 0; }));
    EXPECT_NEAR(X(), 4.0f, 1e-3f);
}

TEST_F(MoverTest, AZeroLengthPathStillGivesTheArrivalNotice) {
    Make({3, 0, 3});
    Step();
    // Destination and start are the same, so there is no movement that could trigger the arrival;
    // the notice has to come from the path having no length.
    agent->MoveToPos({3, 0, 3});
    Step(kDt, 3);
    EXPECT_EQ(point->reached, 1);
}

TEST_F(MoverTest, AFailedSearchIsLoggedOnceAndTriedAgain) {
    Make({0, 0, 0});
    gh::LogCapture log;
    // Three failures and then one success give the four calls expected below, while the log
    // message must appear for the first failure alone. Retries are spaced out, hence the longer
    // limit of 600 frames.
    search.failNext = 3;
    agent->MoveToPos({2, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return point->reached > 0; }, 600));
    EXPECT_EQ(search.calls, 4);
    EXPECT_EQ(log.Count("no path found"), 1);
}

TEST_F(MoverTest, ANewDestinationDuringASearchWaitsForItAndTheRepathRate) {
    Make({0, 0, 0});
    gh::nav::NavSystem::Of(engine).SetAnswerDelayFrames(5);
    Step();
    agent->MoveToPos({5, 0, 0});
    Step();
    EXPECT_TRUE(agent->pathPending());
    // The first search is still pending here, so this order may not start another; it has to be
    // remembered until the first is answered and the repath time has passed.
    agent->MoveToPos({0, 0, 5});
    Step(kDt, 4);
    EXPECT_EQ(search.calls, 0) << "answered after the delay";
    Step(kDt, 3);
    EXPECT_EQ(search.calls, 1);
    // The second search starts no sooner than 0.5 s after the first.
    Step(kDt, 20);
    EXPECT_EQ(search.calls, 1);
    ASSERT_TRUE(StepUntil([&] { return search.calls == 2; }, 60));
    gh::nav::NavSystem::Of(engine).SetAnswerDelayFrames(0);
    ASSERT_TRUE(StepUntil([&] { return agent->reachedEndOfPath; }));
    EXPECT_NEAR(agent->transform()->position().z, 5.0f, 1e-2f);
}

TEST_F(MoverTest, APathArrivingOnTheWayIsBlendedInOverAFifthOfASecond) {
    Make({0, 0, 0});
    agent->MoveToPos({20, 0, 0});
    Step(kDt, 30);
    agent->MoveToPos({0, 0, 20});
    // A switch time of zero marks the frame in which the new path was taken. Counting from there,
    // 4 frames fall inside the blend and 14 fall after it.
    ASSERT_TRUE(StepUntil([&] { return agent->pathSwitchInterpolationTime == 0.0f; }, 60));
    Step(kDt, 4);
    // The interpolator is already on the new path, while the transform lags behind it until the
    // blend is over.
    const gh::Vec3 cursor = agent->interpolator.position();
    EXPECT_GT(gh::Vec3::Distance(agent->transform()->position(), cursor), 1e-3f) << "still blending";
    Step(kDt, 10);
    EXPECT_NEAR(gh::Vec3::Distance(agent->transform()->position(), agent->interpolator.position()), 0.0f, 1e-4f);
}

TEST_F(MoverTest, APathArrivingAfterTheEndIsTakenAtOnce) {
    Make({0, 0, 0});
    agent->MoveToPos({1, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return agent->reachedEndOfPath; }));
    agent->MoveToPos({1, 0, 5});
    ASSERT_TRUE(StepUntil([&] { return !agent->reachedEndOfPath; }, 60));
    // An infinite switch time lies beyond any blend length, so the agent follows the new path
    // without blending from its old position.
    EXPECT_TRUE(std::isinf(agent->pathSwitchInterpolationTime));
}

TEST_F(MoverTest, ReversedFacingStartsATenthOfASecondAfterTheNextMove) {
    Make({0, 0, 0});
    Step();
    agent->ReverseRotateDirection();
    EXPECT_FALSE(agent->enableRotation);
    agent->MoveToPos({0, 0, 30});
    // The delay counts from the move, not from the reversal: after 5 frames the old direction
    // still holds, after 7 the new one does and rotation is on again.
    Step(kDt, 5);
    EXPECT_EQ(agent->RotateDirectionScale_Int, 1);
    Step(kDt, 2);
    EXPECT_EQ(agent->RotateDirectionScale_Int, -1);
    EXPECT_TRUE(agent->enableRotation);
    Step(kDt, 120);
    const gh::Vec3 forward = agent->transform()->forward();
    EXPECT_LT(forward.z, -0.99f) << "faces against its travel";
    agent->ResetRotateDirection();
    // The new destination lies further along the same line, so the travel direction stays the same
    // and only the facing should turn round.
    agent->MoveToPos({0, 0, 60});
    Step(kDt, 120);
    EXPECT_GT(agent->transform()->forward().z, 0.99f);
}

TEST_F(MoverTest, FacingStaysUprightAndNeverTurnsNaN) {
    Make({0, 0, 0});
    Step();
    const gh::Quat start = agent->transform()->rotation();
    // Repeated points, then a purely vertical leg: neither gives a direction to face.
    search.scripted = {{0, 0, 0}, {0, 0, 0}, {0, 10, 0}};
    agent->MoveToPos({0, 10, 0});
    Step(kDt, 60);
    const gh::Quat q = agent->transform()->rotation();
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
    EXPECT_NEAR(gh::Quat::Angle(q, start), 0.0f, 1e-3f);
    // A slope: facing follows only the horizontal part.
    search.scripted = {{0, 10, 0}, {0, 20, 10}};
    agent->MoveToPos({0, 20, 10});
    Step(kDt, 60);
    // This leg climbs at 45 degrees. If the agent pitched along it, up.y would fall to about 0.71.
    EXPECT_NEAR(agent->transform()->up().y, 1.0f, 1e-3f);
}

TEST_F(MoverTest, TeleportAndClearPathLeaveNoPath) {
    Make({0, 0, 0});
    agent->MoveToPos({10, 0, 0});
    Step(kDt, 3);
    agent->Teleport({5, 0, 5}, false);
    EXPECT_EQ(agent->transform()->position(), (gh::Vec3{5, 0, 5}));
    agent->ClearPath();
    EXPECT_FALSE(agent->hasPath());
    std::vector<gh::Vec3> rest;
    bool stale = false;
    // With no path left, the remaining path is just one point and is flagged stale, so callers can
    // still read a first element.
    agent->GetRemainingPath(rest, stale);
    EXPECT_TRUE(stale);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(agent->steeringTarget(), agent->simulatedPosition);
}

TEST_F(MoverTest, PathsGoBackToThePoolWhenAgentsLetGo) {
    Make({0, 0, 0});
    auto& nav = gh::nav::NavSystem::Of(engine);
    for (int i = 0; i < 5; ++i) {
        agent->MoveToPos({static_cast<float>(i + 1), 0, 0});
        ASSERT_TRUE(StepUntil([&] { return agent->reachedEndOfPath; }));
    }
    // Two are enough for five walks: the path being followed and the one being searched to replace
    // it. Deactivating the agent must then give back whatever it still holds.
    EXPECT_LE(nav.pathCount(), 2u) << "paths are reused";
    agent->gameObject()->SetActive(false);
    EXPECT_EQ(nav.freePathCount(), nav.pathCount());
}

}  // namespace
}  // namespace agentstest
