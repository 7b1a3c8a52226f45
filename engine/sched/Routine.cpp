#include "engine/sched/Routine.h"

#include "engine/core/Time.h"

namespace gh::Wait {

void Awaiter::await_suspend(Routine::Handle h) {
    state.frame = Time::frameCount();
    if (state.kind == WaitState::Kind::Seconds) state.until += Time::timeAsDouble();
    if (state.kind == WaitState::Kind::RealSeconds) state.until += Time::realtimeAsDouble();
    h.promise().wait = std::move(state);
}

namespace {
Awaiter Make(WaitState::Kind kind) {
    Awaiter a;
    a.state.kind = kind;
    return a;
}
}  // namespace

Awaiter Frame() {
    return Make(WaitState::Kind::Frame);
}

Awaiter Seconds(float seconds) {
    Awaiter a = Make(WaitState::Kind::Seconds);
    a.state.until = seconds;
    return a;
}

Awaiter RealSeconds(float seconds) {
    Awaiter a = Make(WaitState::Kind::RealSeconds);
    a.state.until = seconds;
    return a;
}

Awaiter detail::MakeUntil(std::function<bool()> predicate) {
    Awaiter a = Make(WaitState::Kind::Until);
    a.state.predicate = std::move(predicate);
    return a;
}

Awaiter For(AsyncOperationPtr operation) {
    Awaiter a = Make(WaitState::Kind::For);
    a.state.operation = std::move(operation);
    return a;
}

}  // namespace gh::Wait
