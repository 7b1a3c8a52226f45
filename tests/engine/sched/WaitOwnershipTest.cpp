// Values held by waits and child routines are released exactly once, whether the routine goes
// on to its end or is stopped while it waits; a wait whose predicate owns values cannot be
// awaited as a temporary (GCC 12 would destroy the captures twice).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/sched/Routine.h"
#include "engine/sched/Scheduler.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

Routine ForOperation(AsyncOperationPtr op) {
    co_await Wait::For(op);
}

Routine UntilNamedLocal(AsyncOperationPtr op) {
    auto done = Wait::Until([op] { return op->isDone(); });
    co_await done;
}

Routine UntilAsAwaiter(AsyncOperationPtr op) {
    Wait::Awaiter done = Wait::Until([op] { return op->isDone(); });
    co_await done;
}

Routine UntilDone(AsyncOperationPtr op) {
    while (!op->isDone()) co_await Wait::Frame();
}

Routine ChildRoutine(AsyncOperationPtr op) {
    co_await UntilDone(op);
}

struct Form {
    const char* name;
    Routine (*make)(AsyncOperationPtr);
};

class WaitOwnership : public gh::test::EngineFixture, public ::testing::WithParamInterface<Form> {};

TEST_P(WaitOwnership, ReleasesTheHeldOperationOnceWhenTheRoutineEndsOrIsStopped) {
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped while waiting" : "ran to its end");
        auto op = std::make_shared<AsyncOperation>();
        RoutineId id = scheduler.Start(GetParam().make(op));
        Step(gh::test::TestEngine::kFrame, 2);
        ASSERT_TRUE(scheduler.IsRunning(id));  // still waiting
        EXPECT_GT(op.use_count(), 1);
        if (stop) {
            scheduler.Stop(id);
        } else {
            op->Complete();
            Step(gh::test::TestEngine::kFrame, 2);
        }
        EXPECT_FALSE(scheduler.IsRunning(id));
        EXPECT_EQ(op.use_count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, WaitOwnership,
                         ::testing::Values(Form{"For", ForOperation}, Form{"UntilNamedLocal", UntilNamedLocal},
                                           Form{"UntilAsAwaiter", UntilAsAwaiter},
                                           Form{"ChildRoutine", ChildRoutine}),
                         [](const auto& info) { return std::string(info.param.name); });

template <class T>
constexpr bool kAwaitableAsTemporary = requires { std::declval<T>().operator co_await(); };
template <class T>
constexpr bool kAwaitableAsLocal = requires(T& local) { local.operator co_await(); };

TEST(WaitUntil, OnlyPredicatesThatOwnValuesAreKeptFromBeingAwaitedAsTemporaries) {
    auto owned = std::make_shared<int>(1);
    int flag = 0;
    std::function<bool()> named = [owned] { return *owned == 0; };
    // Nothing to destroy twice: a plain Awaiter, awaited in place as before.
    static_assert(std::is_same_v<decltype(Wait::Until([&flag] { return flag == 1; })), Wait::Awaiter>);
    static_assert(std::is_same_v<decltype(Wait::Until(named)), Wait::Awaiter>);
    // Owned captures, owning aggregates and owning function objects made in the expression.
    using Captures = decltype(Wait::Until([owned] { return *owned == 0; }));
    using Names = decltype(Wait::Until([text = std::string("x")] { return text.empty(); }));
    using Function = decltype(Wait::Until(std::function<bool()>(named)));
    static_assert(std::is_same_v<Captures, Wait::OwningAwaiter>);
    static_assert(std::is_same_v<Names, Wait::OwningAwaiter>);
    static_assert(std::is_same_v<Function, Wait::OwningAwaiter>);
    static_assert(!kAwaitableAsTemporary<Wait::OwningAwaiter>);
    static_assert(kAwaitableAsLocal<Wait::OwningAwaiter>);
    static_assert(std::is_convertible_v<Wait::OwningAwaiter, Wait::Awaiter>);
}

}  // namespace
