#pragma once
// Ref<T>: a weak, generation-checked handle to a SceneObject, a Component (or a base class or
// interface of one). It reads as empty from the moment its target is destroyed. Game code
// keeps Refs, never raw pointers, to objects it does not own.

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace gh {

class RefBase {
public:
    // The target, or nullptr once it has been destroyed.
    Object* GetObject() const { return object_ ? detail::ObjectTable::Lookup(slot_, generation_) : nullptr; }

protected:
    RefBase() = default;
    explicit RefBase(Object* o) { Bind(o); }
    RefBase(const RefBase& o) : object_(o.object_), slot_(o.slot_), generation_(o.generation_) { NoteCopy(); }
    RefBase& operator=(const RefBase& o) {
        object_ = o.object_;
        slot_ = o.slot_;
        generation_ = o.generation_;
        NoteCopy();
        return *this;
    }
    ~RefBase() {
        if (remapScope) Forget();
    }

    void Bind(Object* o) {
        if (o && o->alive_) {
            object_ = o;
            slot_ = o->slot_;
            generation_ = o->generation_;
        } else {
            object_ = nullptr;
            slot_ = generation_ = 0;
        }
    }

private:
    friend class RefRemapScope;
    void NoteCopy() {
        if (remapScope) Note();
    }
    void Note();
    void Forget();

    static inline thread_local class RefRemapScope* remapScope = nullptr;

    Object* object_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            Bind(target);
        else
            Bind(dynamic_cast<Object*>(target));
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}

    T* Get() const {
        Object* o = GetObject();
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetObject() != nullptr; }
    void Reset() { *this = Ref(); }

    // The same target seen as another type (empty when it is not one).
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(GetObject()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.GetObject() == b.GetObject(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.GetObject() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

}  // namespace gh
