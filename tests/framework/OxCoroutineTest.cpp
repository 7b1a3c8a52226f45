#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sched/Routine.h"
#include "src/framework/Coroutiner.h"
#include "src/framework/OxCoroutine.h"
#include "tests/framework/FrameworkFixture.h"

using gh::SceneObject;
using Oxbow::Coroutiner;
using Oxbow::OxCoroutine;

namespace {

class Queue : public gh::Component {
public:
    std::vector<std::string> heard;
    std::vector<float> at;
    void UpdateQueueNum(std::string text) {
        heard.push_back(text);
        at.push_back(gh::Time::time());
    }
    void Ping() { heard.push_back("ping"); }
    void Sum(int a, int b, int c) { heard.push_back(std::to_string(a + b + c)); }
};

class OxCoroutineTest : public gh::test::FrameworkFixture {
protected:
    static constexpr float kDt = 0.05f;
    Queue* MakeQueue(const std::string& name) { return SceneObject::Create(name)->AddComponent<Queue>(); }
};

TEST_F(OxCoroutineTest, RunsOnTheSingletonsHostAfterTheWaitWhoeverAsked) {
    OxCoroutine& service = OxCoroutine::Instance();
    SceneObject* caller = SceneObject::Create("OtherHost");
    auto* other = caller->AddComponent<OxCoroutine>();  // not the singleton
    ASSERT_NE(other, &service);
    Queue* queue = MakeQueue("Queue");

    other->StartCoroutine<std::string>({queue, &Queue::UpdateQueueNum}, "", 0.2f);
    gh::Object::Destroy(caller);  // the asking component's end does not stop it
    StepSeconds(0.15f, kDt);
    EXPECT_TRUE(queue->heard.empty());
    StepSeconds(0.1f, kDt);
    ASSERT_EQ(queue->heard, std::vector<std::string>{""});
    EXPECT_NEAR(queue->at[0], 0.2f, kDt);
    EXPECT_EQ(service.gameObject()->scene(), engine.sceneManager().keptScene());
}

TEST_F(OxCoroutineTest, TakesNoneToThreeArguments) {
    Queue* queue = MakeQueue("Queue");
    OxCoroutine& service = OxCoroutine::Instance();
    service.StartCoroutine({queue, &Queue::Ping}, 0.0f);
    service.StartCoroutine<int, int, int>({queue, &Queue::Sum}, 1, 2, 3, 0.1f);
    StepSeconds(0.2f, kDt);
    EXPECT_EQ(queue->heard, (std::vector<std::string>{"ping", "6"}));
}

TEST_F(OxCoroutineTest, ActionsOutliveAMapLoadButNotTheirDestroyedOwner) {
    OxCoroutine& service = OxCoroutine::Instance();
    Queue* inOldMap = MakeQueue("OldQueue");
    SceneObject* keptObject = SceneObject::Create("Kept");
    gh::Object::DontDestroyOnLoad(keptObject);
    Queue* kept = keptObject->AddComponent<Queue>();
    service.StartCoroutine<std::string>({inOldMap, &Queue::UpdateQueueNum}, "old", 1.0f);
    service.StartCoroutine<std::string>({kept, &Queue::UpdateQueueNum}, "kept", 1.0f);
    int plain = 0;
    service.StartCoroutine(OxCoroutine::Action<>(nullptr, [&plain] { ++plain; }), 1.0f);

    LoadEmptyScene();
    EXPECT_FALSE(inOldMap->IsAlive());
    StepSeconds(1.5f, kDt);
    EXPECT_EQ(kept->heard, std::vector<std::string>{"kept"});
    EXPECT_EQ(plain, 1);
}

TEST_F(OxCoroutineTest, WaitsDoNotAdvanceAtTimeScaleZero) {
    Queue* queue = MakeQueue("Queue");
    gh::Time::SetTimeScale(0.0f);
    OxCoroutine::Instance().StartCoroutine({queue, &Queue::Ping}, 0.2f);
    StepSeconds(2.0f, kDt);
    EXPECT_TRUE(queue->heard.empty());
    gh::Time::SetTimeScale(1.0f);
    StepSeconds(0.3f, kDt);
    EXPECT_EQ(queue->heard.size(), 1u);
}

// ---- the routine host ----

gh::Routine Count(int* n) {
    for (;;) {
        ++*n;
        co_await gh::Wait::Frame();
    }
}

class CoroutinerTest : public gh::test::FrameworkFixture {
protected:
    void SetUp() override { Coroutiner::ApplicationIsQuitting = false; }
    void TearDown() override { Coroutiner::ApplicationIsQuitting = false; }
};

TEST_F(CoroutinerTest, HostIsMadeInTheSceneAndEndsWithItsRoutines) {
    int n = 0;
    EXPECT_NE(Coroutiner::Start(Count(&n)), 0u);
    Coroutiner* host = Coroutiner::Instance();
    ASSERT_NE(host, nullptr);
    const std::uint64_t hostId = host->instanceId();  // the memory may be reused once freed
    EXPECT_EQ(host->gameObject()->name, "Coroutiner");
    EXPECT_EQ(host->gameObject()->scene(), engine.sceneManager().GetActiveScene());
    Step(gh::test::TestEngine::kFrame, 2);
    EXPECT_EQ(n, 3);

    LoadEmptyScene();
    EXPECT_FALSE(host->IsAlive());
    Step();
    EXPECT_EQ(n, 3);
    Coroutiner* next = Coroutiner::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->instanceId(), hostId);
    EXPECT_EQ(Coroutiner::Start(gh::Routine()), 0u);
}

TEST_F(CoroutinerTest, APlacedHostIsUsedAndASecondOneRemovesItself) {
    SceneObject* placed = SceneObject::Create("UIHost");
    auto* host = placed->AddComponent<Coroutiner>();
    EXPECT_EQ(Coroutiner::Instance(), host);
    SceneObject* extra = SceneObject::Create("Extra");
    extra->AddComponent<Coroutiner>();
    EXPECT_FALSE(extra->IsAlive());
    int n = 0;
    gh::RoutineId id = Coroutiner::Start(Count(&n));
    Coroutiner::Stop(id);
    Step();
    EXPECT_EQ(n, 1);
}

TEST_F(CoroutinerTest, NoHostWhileQuitting) {
    Coroutiner::Instance();
    engine.PostApplicationQuit();
    Step();
    EXPECT_TRUE(Coroutiner::ApplicationIsQuitting);
    LoadEmptyScene();
    EXPECT_EQ(Coroutiner::Instance(), nullptr);
    int n = 0;
    EXPECT_EQ(Coroutiner::Start(Count(&n)), 0u);
    EXPECT_EQ(n, 0);
}

}  // namespace
