// Delayed calls and routines, including the lifecycle rules they carry: deactivation ends
// routines (3), the scaled game clock (7), delayed calls while inactive and after destroy (9).
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/sched/Routine.h"
#include "engine/sched/Scheduler.h"
#include "tests/support/EngineFixture.h"

using namespace gh;
using Lines = std::vector<std::string>;

namespace {

Lines g_log;

class Worker : public Component {
public:
    int fired = 0;
    void Fire() {
        ++fired;
        g_log.push_back("Fire@" + std::to_string(Time::frameCount()));
    }
    void Update() override { g_log.push_back("Update@" + std::to_string(Time::frameCount())); }
    Routine Ticks() {
        for (int i = 0;; ++i) {
            g_log.push_back("tick" + std::to_string(i));
            co_await Wait::Frame();
        }
    }
    Routine Once() {
        g_log.push_back("once");
        co_return;
    }
    int NotARoutine() { return 3; }
    static void Describe(TypeBuilder<Worker>& t) {
        t.Method("Fire", &Worker::Fire)
            .Method("Ticks", &Worker::Ticks)
            .Method("Once", &Worker::Once)
            .Method("NotARoutine", &Worker::NotARoutine);
    }
};

class Sched : public gh::test::EngineFixture {
protected:
    void SetUp() override {
        g_log.clear();
        registry.Register<Worker>("Worker");
        worker = SceneObject::Create("W")->AddComponent<Worker>();
        Step();  // Start has run
        g_log.clear();
    }
    Lines Take() { return std::exchange(g_log, {}); }
    Worker* worker = nullptr;
};

TEST_F(Sched, InvokeResolvesTheNameWhenScheduledAndRunsAfterUpdate) {
    LogCapture log;
    worker->Invoke("Nope", 0.0f);
    EXPECT_TRUE(log.Contains("'Worker' on 'W' has no method 'Nope'"));
    EXPECT_FALSE(worker->IsInvoking());

    worker->Invoke("Fire", 0.0f);
    EXPECT_TRUE(worker->IsInvoking("Fire"));
    Step();
    EXPECT_EQ(Take(), (Lines{"Update@2", "Fire@2"}));
    EXPECT_FALSE(worker->IsInvoking());
}

TEST_F(Sched, Rule7_DelayedCallsAndTimeWaitsRunOnTheScaledClockUnlessTheyAskForRealTime) {
    struct Waits : Component {
        Routine Run(bool real) {
            if (real)
                co_await Wait::RealSeconds(1.0f);
            else
                co_await Wait::Seconds(1.0f);
            g_log.push_back(std::string(real ? "real@" : "game@") + std::to_string(Time::frameCount()));
        }
    };
    auto* w = worker->gameObject()->AddComponent<Waits>();
    Time::SetTimeScale(0.5f);
    worker->Invoke("Fire", 1.0f);
    w->StartRoutine(w->Run(false));
    w->StartRoutine(w->Run(true));
    Step(0.25f, 4);  // one real second, half a game second
    EXPECT_EQ(worker->fired, 0);
    Lines j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "real@5"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "game@5"), j.end());
    Step(0.25f, 4);
    EXPECT_EQ(worker->fired, 1);
    j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "game@9"), j.end());
}

TEST_F(Sched, Rule9_DelayedCallFiresWhileInactiveAndIsDroppedWhenTheComponentIsDestroyed) {
    worker->Invoke("Fire", 0.5f);
    worker->gameObject()->SetActive(false);
    StepSeconds(0.6f);
    EXPECT_EQ(worker->fired, 1);

    worker->InvokeRepeating("Fire", 0.1f, 0.1f);
    StepSeconds(0.25f);
    EXPECT_GE(worker->fired, 3);
    Object::Destroy(worker);
    EXPECT_EQ(scheduler.invokeCount(), 0u);
    Take();
    StepSeconds(0.5f);  // nothing fires on the dead component
    for (const auto& line : Take()) EXPECT_EQ(line.rfind("Fire", 0), std::string::npos) << line;
}

TEST_F(Sched, RepeatingCallsCatchUpAndCancelByNameOrAll) {
    worker->InvokeRepeating("Fire", 0.0f, 0.1f);
    Step(0.35f);  // due at 0, 0.1, 0.2, 0.3 (time starts at the previous frame's 1/60)
    EXPECT_EQ(worker->fired, 4);
    worker->CancelInvoke("Other");
    EXPECT_TRUE(worker->IsInvoking("Fire"));
    worker->CancelInvoke("Fire");
    EXPECT_FALSE(worker->IsInvoking());
    Step(1.0f);
    EXPECT_EQ(worker->fired, 4);

    worker->InvokeRepeating("Fire", 0.0f, 0.0f);  // interval 0: once per frame
    worker->Invoke("Fire", 5.0f);
    Step(0.1f, 3);
    EXPECT_EQ(worker->fired, 7);
    worker->CancelInvoke();
    EXPECT_FALSE(worker->IsInvoking());
}

TEST_F(Sched, RoutineRunsItsFirstPartAtOnceThenOncePerFrameAfterUpdate) {
    worker->StartRoutine(worker->Ticks());
    EXPECT_EQ(Take(), (Lines{"tick0"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"Update@2", "tick1"}));
}

TEST_F(Sched, Rule3_DeactivationEndsRoutinesButDisablingDoesNot) {
    worker->StartRoutine(worker->Ticks());
    worker->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"tick0", "tick1"}));
    worker->SetEnabled(true);
    worker->gameObject()->SetActive(false);
    EXPECT_EQ(scheduler.routineCount(), 0u);
    worker->gameObject()->SetActive(true);
    Step(gh::test::TestEngine::kFrame, 2);
    EXPECT_EQ(Take(), (Lines{"Update@3", "Update@4"}));  // not restarted

    LogCapture log;
    worker->gameObject()->SetActive(false);
    EXPECT_EQ(worker->StartRoutine(worker->Ticks()), 0u);
    EXPECT_TRUE(log.Contains("is inactive"));
}

TEST_F(Sched, RoutinesByNameThroughTheMethodTable) {
    EXPECT_NE(worker->StartRoutine("Ticks"), 0u);
    EXPECT_NE(worker->StartRoutine("Once"), 0u);
    EXPECT_EQ(Take(), (Lines{"tick0", "once"}));
    EXPECT_EQ(scheduler.routineCount(), 1u);  // "Once" already ended
    worker->StopRoutine("Ticks");
    Step();
    EXPECT_EQ(Take(), (Lines{"Update@2"}));

    LogCapture log;
    EXPECT_EQ(worker->StartRoutine("Missing"), 0u);
    EXPECT_EQ(worker->StartRoutine("NotARoutine"), 0u);
    EXPECT_TRUE(log.Contains("has no method 'Missing'"));
    EXPECT_TRUE(log.Contains("does not return a Routine"));
}

TEST_F(Sched, WaitsOnPredicatesOperationsAndChildRoutines) {
    struct Waiter : Component {
        bool flag = false;
        AsyncOperationPtr op = std::make_shared<AsyncOperation>();
        Routine Child() {
            g_log.push_back("child-start");
            co_await Wait::Frame();
            g_log.push_back("child-end");
        }
        Routine Main() {
            co_await Wait::Until([this] { return flag; });
            g_log.push_back("flag");
            co_await Wait::For(op);
            g_log.push_back("op");
            co_await Child();
            g_log.push_back("after-child");
        }
    };
    auto* w = SceneObject::Create("Waiter")->AddComponent<Waiter>();
    w->StartRoutine(w->Main());
    Step(gh::test::TestEngine::kFrame, 2);
    EXPECT_TRUE(Take().size() == 2);  // only the worker's updates
    w->flag = true;
    Step();
    w->op->Complete();
    Step();
    Step();
    Lines j;
    for (auto& l : Take())
        if (l.rfind("Update", 0) != 0) j.push_back(l);
    EXPECT_EQ(j, (Lines{"flag", "op", "child-start", "child-end", "after-child"}));
    EXPECT_EQ(scheduler.routineCount(), 0u);
}

TEST_F(Sched, RoutineThatDestroysItsOwnObjectEndsSafely) {
    struct SelfDestruct : Component {
        Routine Run() {
            co_await Wait::Frame();
            g_log.push_back("boom");
            Object::Destroy(gameObject());
            g_log.push_back("still running until the next wait");
            co_await Wait::Frame();
            g_log.push_back("never");
        }
    };
    auto* s = SceneObject::Create("S")->AddComponent<SelfDestruct>();
    s->StartRoutine(s->Run());
    Step(gh::test::TestEngine::kFrame, 3);
    Lines j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "boom"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "still running until the next wait"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "never"), j.end());
    EXPECT_EQ(scheduler.routineCount(), 0u);
}

TEST_F(Sched, StopAllRoutinesFromInsideARoutine) {
    struct Stopper : Component {
        Routine Run() {
            co_await Wait::Frame();
            StopAllRoutines();
            g_log.push_back("stopped");
            co_await Wait::Frame();
            g_log.push_back("never");
        }
    };
    auto* s = SceneObject::Create("S")->AddComponent<Stopper>();
    s->StartRoutine(s->Run());
    s->StartRoutine(s->Run());
    Step(gh::test::TestEngine::kFrame, 3);
    Lines j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "stopped"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "never"), 0);
}

TEST_F(Sched, HostOwnedRoutinesEndWithTheirHost) {
    auto host = std::make_unique<RoutineHost>();
    auto count = std::make_shared<int>(0);
    auto loop = [](std::shared_ptr<int> n) -> Routine {
        for (;;) {
            ++*n;
            co_await Wait::Frame();
        }
    };
    RoutineId id = host->StartRoutine(loop(count));
    Step(gh::test::TestEngine::kFrame, 2);
    EXPECT_EQ(*count, 3);
    EXPECT_TRUE(host->IsRunning(id));
    host.reset();
    Step();
    EXPECT_EQ(*count, 3);
    EXPECT_EQ(scheduler.routineCount(), 0u);
    EXPECT_EQ(count.use_count(), 1);  // the routine's frame is gone

    RoutineId free = scheduler.Start(loop(count));
    Step();
    EXPECT_TRUE(scheduler.IsRunning(free));
    scheduler.Stop(free);
    EXPECT_FALSE(scheduler.IsRunning(free));
}

TEST_F(Sched, RoutineWaitsForAnAsynchronousSceneLoad) {
    engine.sceneManager().AddScene("Next", [](Scene&) {
        SceneObject::Create("InNext");
        return true;
    });
    struct Loader : Component {
        Routine Run() {
            AsyncOperationPtr op = SceneManager::Current().LoadSceneAsync("Next");
            co_await Wait::For(op);
            g_log.push_back(SceneObject::Find("InNext") ? "loaded" : "missing");
        }
    };
    SceneObject* keeper = SceneObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    auto* l = keeper->AddComponent<Loader>();
    l->StartRoutine(l->Run());
    for (int i = 0; i < 8; ++i) Step();
    Lines j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "loaded"), j.end());
}

}  // namespace
