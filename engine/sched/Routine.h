#pragma once
// Routine: a C++20 coroutine that runs over several frames.
//
//   Routine Blink() {
//       for (;;) { SetLight(true); co_await Wait::Seconds(0.5f); SetLight(false); co_await Wait::Frame(); }
//   }
//   ... StartRoutine(Blink());
//
// The first part runs at once inside StartRoutine; after that a routine resumes in the
// routine step of the frame (after Update and delayed calls), never in the frame in which it
// began waiting. `co_await OtherRoutine()` runs another routine to its end as part of this one.
//
// GCC 12 miscompiles a temporary that is built member by member (a lambda with captures, a braced
// aggregate) inside a co_await expression: it destroys the captured values twice, whether the
// routine goes on or is stopped. A wait on a predicate that owns something is therefore made in
// its own statement; Wait::Until refuses to be awaited directly in that case:
//
//   auto replied = Wait::Until([request] { return request->isDone(); });
//   co_await replied;
//
// The same holds for a capturing lambda or aggregate passed to a child routine in the co_await.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace gh {

struct WaitState {
    enum class Kind { None, Frame, Seconds, RealSeconds, Until, For, Child };
    Kind kind = Kind::None;
    int frame = 0;       // frame in which the wait began
    double until = 0.0;  // Seconds: game time; RealSeconds: real time
    std::function<bool()> predicate;
    AsyncOperationPtr operation;
    void* child = nullptr;  // the awaited routine's frame
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto p = h.promise().parent;
                return p ? std::coroutine_handle<>(p) : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    // For the scheduler: takes the coroutine out.
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it to its end.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().parent = parent;
        parent.promise().wait = WaitState{};
        parent.promise().wait.kind = WaitState::Kind::Child;
        parent.promise().wait.child = h_.address();
        return h_;
    }
    void await_resume() {
        if (!h_) return;
        if (auto p = h_.promise().parent) p.promise().wait = WaitState{};
        if (h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace Wait {

struct Awaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// The next frame.
Awaiter Frame();
// Seconds of game time (scaled by Time::timeScale); at least one frame.
Awaiter Seconds(float seconds);
// Seconds of real time (not scaled); at least one frame.
Awaiter RealSeconds(float seconds);
// A wait whose predicate owns values; it is awaited from a named local only (see the top of
// this file), and converts to a plain Awaiter.
class OwningAwaiter {
public:
    explicit OwningAwaiter(Awaiter awaiter) : awaiter_(std::move(awaiter)) {}
    Awaiter& operator co_await() & { return awaiter_; }
    void operator co_await() && = delete;  // make the wait a named local first, then co_await it
    operator Awaiter() && { return std::move(awaiter_); }

private:
    Awaiter awaiter_;
};

namespace detail {
Awaiter MakeUntil(std::function<bool()> predicate);
}

// Until the predicate is true, checked once per frame from the next frame on. A predicate
// object passed by value that has to be destroyed (it owns a captured value) gives an
// OwningAwaiter.
template <class F>
    requires std::is_constructible_v<std::function<bool()>, F&&>
auto Until(F&& predicate) {
    using P = std::remove_cvref_t<F>;
    if constexpr (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<P>)
        return detail::MakeUntil(std::function<bool()>(std::forward<F>(predicate)));
    else
        return OwningAwaiter(detail::MakeUntil(std::function<bool()>(std::forward<F>(predicate))));
}
// Until the operation is done (a scene load, a web request).
Awaiter For(AsyncOperationPtr operation);

}  // namespace Wait

}  // namespace gh
