#pragma once
// The per-frame timer service on the game clock (scaled time since start): one-off and repeating
// timers that call a handler with up to three arguments, with pause, resume and removal by
// handler. Due timers fire in the service's Update; a repeating timer that fell behind catches up
// within one pass. A handler that fails (throws, or whose owner was destroyed) is logged and its
// timer removed. The service is made on first use and lives across scene loads.
//
//     OxTime::Instance().InvokeOnce(OxTime::Handler<>(this, &Player::EndAction), clipLength);

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "src/framework/OxDelegate.h"
#include "src/framework/OxSingletonMono.h"

namespace Oxbow {

// One timer.
struct TimerHandler {
    float delay = 0.0f;     // seconds from creation to the first due time
    float interval = 0.0f;  // seconds between the calls of a repeating timer
    float end = 0.0f;       // game-clock time at which it is next due
    float remain = 0.0f;    // seconds that were left when it was paused
    bool repeat = false;
    bool pause = false;
    int count = 0;               // calls left plus one for a repeating timer; -1 = endless
    OxDelegateBase method;       // the handler, compared by function and target
    std::function<bool()> args;  // the handler's call with its arguments; false when not made
    int UUID = 0;
    static inline int GUUID = 0;

    void clear() {
        pause = false;
        method = OxDelegateBase();
        args = nullptr;
    }
};

class OxTime : public OxSingletonStatic<OxTime> {
public:
    static constexpr std::string_view FullTypeName = "Oxbow.OxTime";

    // A timer handler of zero to three arguments: Handler<>, Handler<T1>, ...
    template <class... A>
    using Handler = OxDelegate<A...>;

    // The engine's game clock in seconds (scaled by the time scale).
    float currentTime() const;

    template <class... A>
    void CreateTimer(const Handler<A...>& method, float delayTime, bool repeat, float interval, int count,
                     std::type_identity_t<A>... args) {
        auto record = std::make_shared<TimerHandler>();
        record->delay = delayTime;
        record->end = currentTime() + delayTime;
        record->repeat = repeat;
        record->interval = interval;
        record->count = count;
        record->method = method;
        record->args = [method, bound = std::tuple<std::decay_t<A>...>(args...)]() mutable {
            return std::apply([&](auto&... a) { return method.Invoke(a...); }, bound);
        };
        record->UUID = TimerHandler::GUUID++;
        _handlers.push_back(std::move(record));
    }

    template <class... A>
    void InvokeOnce(const Handler<A...>& method, float delayTime, std::type_identity_t<A>... args) {
        CreateTimer(method, delayTime, false, 1.0f, 1, args...);
    }
    template <class... A>
    void InvokeRepeat(const Handler<A...>& method, float delayTime, float interval, int count,
                      std::type_identity_t<A>... args) {
        CreateTimer(method, delayTime, true, interval, count, args...);
    }

    // By handler: the first timer in creation order whose handler equals `method`.
    void clear(const OxDelegateBase& method);
    void Pause(const OxDelegateBase& method);
    void Resume(const OxDelegateBase& method);
    void PauseInvoke(const OxDelegateBase& method) { Pause(method); }
    void ResumeInvoke(const OxDelegateBase& method) { Resume(method); }
    void RemoveInvoke(const OxDelegateBase& method) { clear(method); }
    // Removes every timer.
    void clearAllTimer();

    // The per-frame pass.
    void UpdateTime();
    void Update() override { UpdateTime(); }

    const std::vector<std::shared_ptr<TimerHandler>>& handlers() const { return _handlers; }

private:
    TimerHandler* FirstEqual(const OxDelegateBase& method) const;
    // Takes the timer with this number out of the list; false when it is no longer there.
    bool RemoveById(int uuid);
    // Calls the timer's handler; false when it failed (threw, or its owner is gone).
    static bool Fire(const TimerHandler& record);

    std::vector<std::shared_ptr<TimerHandler>> _handlers;
};

}  // namespace Oxbow
