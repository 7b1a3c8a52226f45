#pragma once
// Runs one action with up to three arguments once, after a wait in seconds of game time. The
// routine always runs on the service's own host (made on demand and kept across scene loads), not
// on the component that asked, so it outlives its caller's object; an action whose owner has been
// destroyed in the meantime is not called.
//
//     OxCoroutine::Instance().StartCoroutine<std::string>({this, &TargetQueue::UpdateQueueNum}, "", 0.2f);

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/sched/Routine.h"
#include "src/framework/OxDelegate.h"
#include "src/framework/OxSingletonMono.h"

namespace Oxbow {

class OxCoroutine : public OxSingletonMono<OxCoroutine> {
public:
    static constexpr std::string_view FullTypeName = "Oxbow.OxCoroutine";

    template <class... A>
    using Action = OxDelegate<A...>;

    void StartCoroutine(const Action<>& action, float waitSeconds) { Start(action, waitSeconds); }
    template <class T1>
    void StartCoroutine(const Action<T1>& action, std::type_identity_t<T1> param, float waitSeconds) {
        Start(action, waitSeconds, param);
    }
    template <class T1, class T2>
    void StartCoroutine(const Action<T1, T2>& action, std::type_identity_t<T1> param1,
                        std::type_identity_t<T2> param2, float waitSeconds) {
        Start(action, waitSeconds, param1, param2);
    }
    template <class T1, class T2, class T3>
    void StartCoroutine(const Action<T1, T2, T3>& action, std::type_identity_t<T1> param1,
                        std::type_identity_t<T2> param2, std::type_identity_t<T3> param3, float waitSeconds) {
        Start(action, waitSeconds, param1, param2, param3);
    }

    // The routine a start runs: the wait, then the action once with the arguments.
    template <class... A>
    static gh::Routine CoroutineT(Action<A...> action, std::tuple<std::decay_t<A>...> params,
                                  gh::Wait::Awaiter wait) {
        co_await wait;
        std::apply([&](auto&... p) { action.Invoke(p...); }, params);
    }

private:
    template <class... A, class... P>
    void Start(const Action<A...>& action, float waitSeconds, P&&... params) {
        waitForSeconds = gh::Wait::Seconds(waitSeconds);
        Instance().StartRoutine(CoroutineT<A...>(
            action, std::tuple<std::decay_t<A>...>(std::forward<P>(params)...), waitForSeconds));
    }

    gh::Wait::Awaiter waitForSeconds;  // the wait most recently made
};

}  // namespace Oxbow
