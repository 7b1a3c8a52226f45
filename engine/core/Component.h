#pragma once
// Component: behaviour attached to a SceneObject. Game classes derive from it and override
// the hooks they need. Hooks, in the order the engine calls them:
//   Awake        inside AddComponent / Instantiate / scene load (creation)
//   OnEnable     whenever the component becomes active and enabled
//   Start        on the first frame it is active and enabled, before its first Update
//   Update, LateUpdate   every frame while active and enabled
//   OnDisable    when it stops being active and enabled (also when destroyed)
//   OnDestroy    when destroyed (only after Awake)
//   OnApplicationPause(paused), OnApplicationQuit   application notices
// Delayed calls and routines are started here and run by engine/sched.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentScheduler.h"
#include "engine/core/Object.h"
#include "engine/core/TypeKey.h"

namespace gh {

class Component;
namespace detail {
using CloneFn = std::unique_ptr<Component> (*)(const Component&);
template <class T>
std::unique_ptr<Component> CloneComponent(const Component& c);

// The per-frame hooks a component type has its own body for: the engine keeps a type's
// components out of the Update / LateUpdate passes it would only call the empty base hook in.
enum : std::uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kEveryFrameHook = 3 };
// A name T hides, overloads or keeps out of reach counts as its own body.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    using BaseHook = void (Component::*)();
    std::uint8_t hooks = kEveryFrameHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::Update), BaseHook>; })
        hooks &= static_cast<std::uint8_t>(~kUpdateHook);
    if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), BaseHook>; })
        hooks &= static_cast<std::uint8_t>(~kLateUpdateHook);
    return hooks;
}
}  // namespace detail

class Component : public Object {
public:
    ~Component() override;
    Component& operator=(const Component&) = delete;

    SceneObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;  // the object's name
    const std::string& tag() const;   // the object's tag
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and created.
    bool isActiveAndEnabled() const { return hooksEnabled_; }

    // Look-ups on this component's object (see SceneObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Calls a method of this component's method table by name after `delay` seconds of
    // game time (repeating every `interval`). Unknown names are logged and not scheduled.
    // Delayed calls still fire while the object is inactive; destroying the component drops them.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float interval);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Routines run until they finish, are stopped, or the object is deactivated or destroyed.
    // (Include engine/sched/Routine.h to write one.) Returns 0 when nothing was started.
    RoutineId StartRoutine(Routine&& routine);
    RoutineId StartRoutine(std::string_view method);  // a method of the table returning Routine
    void StopRoutine(std::string_view method);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The key of this component's concrete type (see TypeKey.h).
    detail::TypeKey typeKey() const {
        if (typeKey_ == detail::kNoTypeKey) typeKey_ = detail::TypeKeyOf(typeid(*this));
        return typeKey_;
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;
    // Copies are made by Instantiate: same enabled flag, new identity, not attached.
    Component(const Component& other)
        : Object(other), enabled_(other.enabled_), frameHooks_(other.frameHooks_), clone_(other.clone_) {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;
    template <class T>
    friend std::unique_ptr<Component> MakeComponent();

    ComponentScheduler* Scheduler(const char* verb) const;

    SceneObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;        // Awake has run
    bool hooksEnabled_ = false;  // OnEnable has run without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    int order_ = 0;  // execution order of the type
    // Which of Update / LateUpdate the type has its own body for (all: not known).
    std::uint8_t frameHooks_ = detail::kEveryFrameHook;
    // Places in the engine's frame lists (every running component, Update, LateUpdate); -1: absent.
    std::array<std::int32_t, 3> listIndex_ = {-1, -1, -1};
    std::uint64_t seq_ = 0;  // creation sequence, ties within an execution order
    mutable detail::TypeKey typeKey_ = detail::kNoTypeKey;
    std::int32_t typeSlot_ = -1;  // place in the engine's list of its concrete type
    detail::CloneFn clone_ = nullptr;
};

// A new, unattached component of type T that Instantiate can copy. T is copied with its copy
// constructor; a type with move-only members declares `T(const T&) = delete;` and is then
// left out of copies (with a logged error).
template <class T>
std::unique_ptr<Component> MakeComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    std::unique_ptr<Component> c = std::make_unique<T>();
    c->clone_ = &detail::CloneComponent<T>;
    c->frameHooks_ = detail::FrameHooksOf<T>();
    return c;
}

namespace detail {
// dynamic_cast<T*>(c) for a component of concrete type `key`, read from T's cast table after
// the first time.
template <class T>
T* CastKeyed(TypeKey key, const Component* c) {
    using U = std::remove_cv_t<T>;
    Component* m = const_cast<Component*>(c);
    if constexpr (std::is_same_v<U, Component>) {
        return m;
    } else {
        auto& table = CastTable<U>::offsets;
        if (key >= table.size()) table.resize(static_cast<std::size_t>(key) + 16, kCastUnknown);
        std::ptrdiff_t off = table[key];
        if (off == kCastUnknown) {
            U* t = dynamic_cast<U*>(m);
            off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(m) : kCastNone;
            table[key] = off;
            return t;
        }
        return off == kCastNone ? nullptr : reinterpret_cast<U*>(reinterpret_cast<char*>(m) + off);
    }
}

// dynamic_cast<T*>(c) for a component.
template <class T>
T* CastComponent(const Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return const_cast<Component*>(c);
    } else {
        return CastKeyed<T>(c->typeKey(), c);
    }
}

template <class T>
std::unique_ptr<Component> CloneComponent(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        return nullptr;
    }
}
}  // namespace detail

}  // namespace gh

#include "engine/core/SceneObject.h"
