#pragma once
// OxDelegate<A...>: a handler as the framework's buses and timers keep it: a function on a target
// object, called with A... and returning nothing. Two delegates are equal exactly when they name
// the same function on the same object. A delegate whose target (or given owner) is an engine
// object (a component, a scene object) is bound to its liveness: once the owner is destroyed the
// delegate reads as dead and is never called again.
//
//     OxDelegate<const std::string&> h(this, &Station::UpdateQueueNum);   // member function
//     OxDelegate<> t(&Tick);                                               // free function
//     OxDelegate<int> l(this, [this](int n) { ... });                      // callable owned by `this`

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Oxbow {

// What every delegate has whatever its signature: the identity of its function and target, and
// the owner whose destruction ends it.
class OxDelegateBase {
public:
    // A function is set (a default-made or cleared delegate has none).
    bool IsBound() const { return fnType_ != nullptr; }
    // Bound, and the owner, when it has one, is not destroyed.
    bool IsAlive() const { return fnType_ != nullptr && (!hasOwner_ || owner_.GetObject() != nullptr); }
    bool HasOwner() const { return hasOwner_; }

    // The same function on the same target (copies of one callable delegate count as the same).
    bool SameAs(const OxDelegateBase& o) const {
        if (!fnType_ || !o.fnType_) return false;
        return target_ == o.target_ && *fnType_ == *o.fnType_ && fnBytes_ == o.fnBytes_;
    }
    friend bool operator==(const OxDelegateBase& a, const OxDelegateBase& b) { return a.SameAs(b); }

protected:
    static constexpr std::size_t kFnBytes = 2 * sizeof(void*);  // a member function pointer

    template <class T>
    void BindOwner(T* target) {
        gh::Object* owner = nullptr;
        if constexpr (std::is_base_of_v<gh::Object, T>)
            owner = const_cast<std::remove_const_t<T>*>(target);
        else if constexpr (std::is_polymorphic_v<T>)
            owner = dynamic_cast<gh::Object*>(const_cast<std::remove_const_t<T>*>(target));
        hasOwner_ = owner != nullptr;
        owner_ = gh::Ref<gh::Object>(owner);
    }
    template <class T>
    static const void* Identity(T* target) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(target);  // one address per object, whatever the base
        else
            return static_cast<const void*>(target);
    }
    template <class F>
    void SetFunction(const F& fn) {
        static_assert(sizeof(F) <= kFnBytes && std::is_trivially_copyable_v<F>);
        fnType_ = &typeid(F);
        fnBytes_.fill(0);
        std::memcpy(fnBytes_.data(), &fn, sizeof(F));
    }
    void SetUniqueFunction(const std::type_info& type) {
        static std::atomic<std::uint64_t> serial{0};
        std::uint64_t id = ++serial;
        fnType_ = &type;
        fnBytes_.fill(0);
        std::memcpy(fnBytes_.data(), &id, sizeof(id));
    }
    void ClearBase() {
        target_ = nullptr;
        fnType_ = nullptr;
        fnBytes_.fill(0);
        hasOwner_ = false;
        owner_.Reset();
    }

    const void* target_ = nullptr;
    const std::type_info* fnType_ = nullptr;
    std::array<unsigned char, kFnBytes> fnBytes_{};
    bool hasOwner_ = false;
    gh::Ref<gh::Object> owner_;
};

template <class... A>
class OxDelegate : public OxDelegateBase {
public:
    OxDelegate() = default;

    // A member function of `target` (the function may belong to a base class of it).
    template <class T, class C, class R, class... P>
    requires(std::is_base_of_v<C, T>&& std::is_invocable_v<R (C::*)(P...), T*, A...>)
        OxDelegate(T* target, R (C::*fn)(P...)) {
        BindMember(target, fn);
    }
    template <class T, class C, class R, class... P>
    requires(std::is_base_of_v<C, T>&& std::is_invocable_v<R (C::*)(P...) const, const T*, A...>)
        OxDelegate(const T* target, R (C::*fn)(P...) const) {
        BindMember(target, fn);
    }

    // A free function.
    template <class R, class... P>
    requires std::is_invocable_v<R (*)(P...), A...> OxDelegate(R (*fn)(P...)) {
        if (!fn) return;
        SetFunction(fn);
        call_ = [fn](A... a) { fn(std::forward<A>(a)...); };
    }

    // Any callable, owned by `owner` (its destruction ends the delegate; nullptr: no owner). Each
    // such delegate is its own function: only its copies are equal to it.
    template <class O, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, A...>) OxDelegate(O* owner, F&& fn) {
        SetUniqueFunction(typeid(std::decay_t<F>));
        if (owner) {
            target_ = Identity(owner);
            BindOwner(owner);
        }
        call_ = [f = std::forward<F>(fn)](A... a) mutable { f(std::forward<A>(a)...); };
    }
    template <class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, A...>) OxDelegate(std::nullptr_t, F&& fn)
        : OxDelegate(static_cast<gh::Object*>(nullptr), std::forward<F>(fn)) {}

    // Calls the function when the delegate is alive; false (nothing called) otherwise.
    bool Invoke(A... a) const {
        if (!IsAlive()) return false;
        call_(std::forward<A>(a)...);
        return true;
    }

    void Clear() {
        ClearBase();
        call_ = nullptr;
    }

private:
    template <class T, class M>
    void BindMember(T* target, M fn) {
        if (!target || !fn) return;
        SetFunction(fn);
        target_ = Identity(target);
        BindOwner(target);
        call_ = [target, fn](A... a) { (target->*fn)(std::forward<A>(a)...); };
    }

    std::function<void(A...)> call_;
};

}  // namespace Oxbow
