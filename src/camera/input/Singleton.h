#pragma once
// Singleton<T>: a component base with one live instance per scene. A second T created while one
// exists destroys its whole object at creation; destroying the instance clears it.
// SingletonBase<T>: a plain-class base whose instance is made on first use (default
// constructor, then Init()).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

template <class T>
class Singleton : public gh::Component {
public:
    static T* instance() { return instanceExists() ? instance_ : nullptr; }
    static bool instanceExists() { return instance_ != nullptr && instance_->IsAlive(); }

    void Awake() override {
        if (instanceExists() && instance_ != this) {
            gh::Object::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
};

template <class T>
class SingletonBase {
public:
    virtual ~SingletonBase() = default;
    static T& instance() {
        static std::unique_ptr<T> made;
        if (!made) {
            made = std::make_unique<T>();
            made->Init();
        }
        return *made;
    }
    static bool instanceExists() { return true; }

protected:
    virtual void Init() {}
};
