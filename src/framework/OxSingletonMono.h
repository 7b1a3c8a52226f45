#pragma once
// Component singleton bases. `T::Instance()` gives the one live T: the T found in the loaded
// scenes, or, when there is none, a new T on an object named "(singleton) " + T's full type name
// that is kept across scene loads. A T found in a scene stays with its scene and is looked for
// again after it is gone. C++ cannot give a type's dotted name, so each T states it:
//
//     class OxPool : public OxSingletonMono<OxPool> {
//     public:
//         static constexpr std::string_view FullTypeName = "Oxbow.OxPool";
//     };
//
// OxSingletonStatic<T> is the same base with information log lines about what it found or made.
// Instance() needs a running engine (like every engine verb).

#include <concepts>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace Oxbow {

template <class T>
concept StatesFullTypeName = requires {
    { T::FullTypeName } -> std::convertible_to<std::string_view>;
};

namespace detail {

inline constexpr std::string_view kSingletonDuplicates =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
    "scene might fix it.";

template <class T, bool Verbose>
class SingletonComponent : public gh::Component {
public:
    static T& Instance() {
        static_assert(StatesFullTypeName<T>, "a singleton component type states its FullTypeName");
        std::lock_guard lock(lock_);  // recursive: T's creation hook may read Instance again
        if (T* live = instance_.Get()) return *live;

        std::vector<T*> found = gh::Object::FindObjectsOfType<T>();
        instance_ = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            gh::Log::Error(kSingletonDuplicates);
            return *found.front();
        }
        if (T* live = instance_.Get()) {
            if constexpr (Verbose)
                gh::Log::Info("[Singleton] Using instance already created: " + live->gameObject()->name);
            return *live;
        }

        // Made straight into the kept scene, so it is running even while a scene is being built.
        gh::SceneManager& scenes = gh::Engine::Current().sceneManager();
        gh::SceneObject* holder;
        {
            gh::SceneManager::CreationScope kept(scenes, *scenes.keptScene());
            holder = gh::SceneObject::Create("(singleton) " + std::string(T::FullTypeName));
        }
        T* made = holder->AddComponent<T>();
        instance_ = made;
        gh::Object::DontDestroyOnLoad(holder);
        if constexpr (Verbose)
            gh::Log::Info("[Singleton] An instance of " + std::string(T::FullTypeName) +
                          " is needed in the scene, so '" + holder->name + "' was created.");
        return *made;
    }

    // The live instance when one is stored or can be found in the loaded scenes; makes nothing.
    static T* Existing() {
        std::lock_guard lock(lock_);
        if (T* live = instance_.Get()) return live;
        return gh::Object::FindObjectOfType<T>();
    }

    void OnDestroy() override { instance_.Reset(); }

protected:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent& other) = default;

private:
    static inline gh::Ref<T> instance_;
    static inline std::recursive_mutex lock_;
};

}  // namespace detail

template <class T>
class OxSingletonMono : public detail::SingletonComponent<T, false> {
protected:
    OxSingletonMono() = default;
    OxSingletonMono(const OxSingletonMono& other) = default;
};

template <class T>
class OxSingletonStatic : public detail::SingletonComponent<T, true> {
protected:
    OxSingletonStatic() = default;
    OxSingletonStatic(const OxSingletonStatic& other) = default;
};

}  // namespace Oxbow
