// The path service: requests answered in the frame loop, cancelling, the start-point adjuster,
// recycled paths, the path cursor and the waypoint graph.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/nav/Nav.h"
#include "tests/support/EngineFixture.h"

namespace gh::nav {
namespace {

class NavTest : public test::EngineFixture {
protected:
    void SetUp() override { RegisterNavTypes(registry); }
    PathRequester* MakeRequester() { return SceneObject::Create("Walker")->AddComponent<PathRequester>(); }
};

TEST_F(NavTest, AnswersLaterInTheFrameWithTheStraightSegment) {
    PathRequester* r = MakeRequester();
    int answers = 0;
    Path* got = nullptr;
    r->AddPathCallback([&](Path* p) {
        ++answers;
        got = p;
    });
    Path* p = r->StartPath({0, 0, 0}, {3, 0, 4});
    EXPECT_EQ(p->state(), PathState::InProgress);
    EXPECT_FALSE(r->IsDone());
    EXPECT_EQ(answers, 0);
    Step();
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(got, p);
    EXPECT_FALSE(p->error);
    ASSERT_EQ(p->vectorPath.size(), 2u);
    EXPECT_EQ(p->vectorPath[1], (Vec3{3, 0, 4}));
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(NavSystem::Of(engine).freePathCount(), 1u) << "nobody claimed it";
}

TEST_F(NavTest, TheAdjusterMovesTheStartAndDelaysHoldTheAnswer) {
    PathRequester* r = MakeRequester();
    r->adjustStartPoint = [] { return Vec3{1, 0, 1}; };
    NavSystem::Of(engine).SetAnswerDelayFrames(2);
    int answers = 0;
    r->AddPathCallback([&](Path* p) {
        ++answers;
        EXPECT_EQ(p->vectorPath.front(), (Vec3{1, 0, 1}));
    });
    r->StartPath({0, 0, 0}, {5, 0, 0});
    Step(test::TestEngine::kFrame, 2);
    EXPECT_EQ(answers, 0);
    Step();
    EXPECT_EQ(answers, 1);
}

TEST_F(NavTest, CancelledAndReplacedRequestsAreNeverAnswered) {
    PathRequester* r = MakeRequester();
    std::vector<Path*> answered;
    const auto id = r->AddPathCallback([&](Path* p) { answered.push_back(p); });
    Path* first = r->StartPath({0, 0, 0}, {1, 0, 0});
    Path* second = r->StartPath({0, 0, 0}, {2, 0, 0});
    Step();
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0], second);
    EXPECT_NE(first, second);
    r->StartPath({0, 0, 0}, {3, 0, 0});
    r->CancelCurrentPathRequest();
    Step();
    EXPECT_EQ(answered.size(), 1u);
    r->RemovePathCallback(id);
    r->StartPath({0, 0, 0}, {3, 0, 0});
    Step();
    EXPECT_EQ(answered.size(), 1u);
}

TEST_F(NavTest, ARequesterNeverCancelsAPathThePoolGaveToAnother) {
    // A's answer is not kept, so it goes back to the pool and is handed to B's request; A's next
    // request (or cancel) must leave B's in flight.
    PathRequester* a = MakeRequester();
    PathRequester* b = MakeRequester();
    int answersB = 0;
    b->AddPathCallback([&](Path*) { ++answersB; });
    Path* first = a->StartPath({0, 0, 0}, {1, 0, 0});
    Step();
    Path* reused = b->StartPath({0, 0, 0}, {2, 0, 0});
    ASSERT_EQ(reused, first) << "the pool hands the same path out again";
    EXPECT_EQ(a->GetCurrentPath(), nullptr);
    EXPECT_TRUE(a->IsDone());
    a->CancelCurrentPathRequest();
    a->StartPath({0, 0, 0}, {3, 0, 0});
    Step();
    EXPECT_EQ(answersB, 1);
    EXPECT_TRUE(b->IsDone());
}

TEST_F(NavTest, ClaimedPathsStayOutOfThePoolUntilReleased) {
    PathRequester* r = MakeRequester();
    Path* kept = nullptr;
    r->AddPathCallback([&](Path* p) {
        p->Claim();
        kept = p;
    });
    r->StartPath({0, 0, 0}, {1, 0, 0});
    Step();
    auto& nav = NavSystem::Of(engine);
    EXPECT_EQ(nav.freePathCount(), 0u);
    kept->Release();
    EXPECT_EQ(nav.freePathCount(), 1u);
    r->StartPath({0, 0, 0}, {1, 0, 0});
    Step();
    EXPECT_EQ(nav.pathCount(), 1u) << "the path is reused";
}

TEST(PathInterpolator, WalksAPolyline) {
    PathInterpolator c;
    EXPECT_FALSE(c.valid());
    c.SetPath(std::vector<Vec3>{{0, 0, 0}});
    EXPECT_FALSE(c.valid()) << "a single point is no path";
    c.SetPath(std::vector<Vec3>{{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
    ASSERT_TRUE(c.valid());
    EXPECT_FLOAT_EQ(c.totalDistance(), 7.0f);
    c.SetDistance(2);
    EXPECT_EQ(c.position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(c.tangent(), (Vec3{4, 0, 0}));
    c.SetDistance(5);
    EXPECT_EQ(c.position(), (Vec3{4, 0, 1}));
    EXPECT_EQ(c.tangent(), (Vec3{0, 0, 3}));
    EXPECT_FLOAT_EQ(c.remainingDistance(), 2.0f);
    c.SetDistance(9);
    EXPECT_EQ(c.position(), (Vec3{4, 0, 3})) << "beyond the end: the last point";
    EXPECT_FLOAT_EQ(c.remainingDistance(), -2.0f);
    c.SetDistance(1);
    EXPECT_EQ(c.tangent(), (Vec3{4, 0, 0})) << "moves back a segment";
    c.SetRemainingDistance(1);
    EXPECT_EQ(c.position(), (Vec3{4, 0, 2}));
    c.MoveToClosestPoint({10, 0, 1.5f});
    EXPECT_FLOAT_EQ(c.distance(), 5.5f);
    std::vector<Vec3> rest;
    c.GetRemainingPath(rest);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0], (Vec3{4, 0, 1.5f}));
    EXPECT_EQ(c.endPoint(), (Vec3{4, 0, 3}));
}

TEST_F(NavTest, AWaypointGraphAnswersWithTheShortestChain) {
    auto* graph = SceneObject::Create("Graph")->AddComponent<WaypointGraph>();
    graph->points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {5, 0, 20}};
    graph->links = {0, 1, 1, 2, 0, 3, 3, 2, 2, 4};
    graph->Rebuild();
    std::vector<Vec3> out;
    ASSERT_TRUE(graph->FindPath({-1, 0, 0}, {6, 0, 21}, out));
    // 0 -> 1 -> 2 and 0 -> 3 -> 2 are equally long; the search is deterministic.
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out.front(), (Vec3{-1, 0, 0}));
    EXPECT_EQ(out[1], (Vec3{0, 0, 0}));
    EXPECT_EQ(out[4], (Vec3{5, 0, 20}));
    std::vector<Vec3> again;
    graph->FindPath({-1, 0, 0}, {6, 0, 21}, again);
    EXPECT_EQ(out, again);
    // Through the service.
    PathRequester* r = MakeRequester();
    Path* p = r->StartPath({-1, 0, 0}, {6, 0, 21});
    Step();
    EXPECT_EQ(p->vectorPath, out);
    // Points no chain joins: the straight segment.
    graph->points.push_back({100, 0, 100});
    graph->Rebuild();
    EXPECT_FALSE(graph->FindPath({0, 0, 0}, {100, 0, 101}, out));
    p = r->StartPath({0, 0, 0}, {100, 0, 101});
    Step();
    EXPECT_EQ(p->vectorPath.size(), 2u);
}

}  // namespace
}  // namespace gh::nav
