#pragma once
// UiEvent: the listener list of a button click, a value change or a pointer trigger. Calls
// bound in data ("calls": target object and method name, run through the method tables like
// clip events) run first, then the listeners code added. A copy (Instantiate) keeps the bound
// calls but not the code listeners, which belong to the original's components.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

// A call bound in a scene or template: the method of that name on every component of the
// target that has one, given the event's value when the method takes one.
struct PersistentCall {
    Ref<SceneObject> target;
    std::string method;

    static void Describe(TypeBuilder<PersistentCall>& b) {
        b.Field("target", &PersistentCall::target).Field("method", &PersistentCall::method);
    }
};

class UiEventBase {
public:
    using ListenerId = std::uint64_t;

    std::vector<PersistentCall> calls;

    void RemoveListener(ListenerId id);
    void RemoveAllListeners();  // code listeners only; bound calls stay
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

protected:
    struct Listener {
        ListenerId id;
        bool owned;
        Ref<Component> owner;  // skipped and dropped once destroyed (when owned)
        std::shared_ptr<void> fn;
    };

    UiEventBase() = default;
    UiEventBase(const UiEventBase& o) : calls(o.calls) {}
    UiEventBase& operator=(const UiEventBase& o) {
        if (this != &o) calls = o.calls;
        return *this;
    }
    ~UiEventBase() = default;

    ListenerId Add(const Component* owner, std::shared_ptr<void> fn);
    void InvokeCalls(const MethodArg& arg) const;
    // The listeners in the order added (those of destroyed owners are dropped first).
    std::vector<Listener> Snapshot();
    static bool Live(const Listener& l) { return !l.owned || l.owner; }

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

template <class... Args>
class UiEvent final : public UiEventBase {
    static_assert(sizeof...(Args) <= 1, "UI events carry at most one value");

public:
    using Fn = std::function<void(Args...)>;

    ListenerId AddListener(Fn fn) { return Add(nullptr, std::make_shared<Fn>(std::move(fn))); }
    // A listener that belongs to `owner`: it stops being called when the owner is destroyed.
    ListenerId AddListener(const Component* owner, Fn fn) {
        return Add(owner, std::make_shared<Fn>(std::move(fn)));
    }

    void Invoke(Args... args) {
        InvokeCalls(ToArg(args...));
        for (const Listener& l : Snapshot())
            if (Live(l)) (*static_cast<Fn*>(l.fn.get()))(args...);
    }

    static void Describe(TypeBuilder<UiEvent>& b) { b.Field("calls", &UiEventBase::calls); }

private:
    static MethodArg ToArg() { return {}; }
    template <class A>
    static MethodArg ToArg(const A& a) {
        if constexpr (std::is_same_v<A, bool>)
            return MethodArg(static_cast<int>(a));
        else if constexpr (std::is_floating_point_v<A>)
            return MethodArg(static_cast<float>(a));
        else if constexpr (std::is_integral_v<A>)
            return MethodArg(static_cast<int>(a));
        else if constexpr (std::is_convertible_v<A, std::string>)
            return MethodArg(std::string(a));
        else
            return {};
    }
};

}  // namespace gh
