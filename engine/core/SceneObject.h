#pragma once
// SceneObject: a named, tagged node of a scene with a Transform and components. Names may
// contain "/" and are matched exactly by Find. Inactive objects (and everything below them)
// get no updates and are not found by scene queries.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gh {

class Engine;
class Scene;

class SceneObject final : public Object {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // A new active object: under `parent` when given, else a root of the active scene.
    static SceneObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    // Scene queries over the loaded scenes and the kept scene; inactive objects are skipped.
    static SceneObject* Find(std::string_view exactName);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && IsAlive(); }
    // Runs enable or disable hooks of every component whose state changes; deactivating
    // ends the routines of the components below.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    Engine* engine() const { return engine_; }

    // Adds a component; its Awake runs inside this call (and OnEnable when active).
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);

    // Look-ups by exact type, base class or interface; components in the order added.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // This object, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    int componentCount() const { return static_cast<int>(components_.size()); }
    // Changes whenever a component is added to or removed from this object; never the same
    // number on two objects or twice on one (0 is never given), so a module may keep what it
    // found among the components until it changes.
    std::uint64_t componentsStamp() const { return componentsStamp_; }
    Component* GetComponentAt(int index) const;  // 0 is the Transform

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    SceneObject(Engine* engine, std::string name);

    template <class T>
    static void Collect(const SceneObject& o, std::vector<T*>& out) {
        for (std::size_t i = 0, n = o.keptCount(); i < n; ++i)
            if (T* t = detail::CastKeyed<T>(o.componentKeys_[i], o.components_[i].get())) out.push_back(t);
    }
    // Components and their keys change together; a look-up reads only what both hold.
    std::size_t keptCount() const { return std::min(components_.size(), componentKeys_.size()); }
    void AddToList(std::unique_ptr<Component> c) {
        componentKeys_.push_back(c->typeKey());
        components_.push_back(std::move(c));
        componentsStamp_ = ++lastComponentsStamp_;
    }
    // Takes the component at `index` out of the list.
    std::unique_ptr<Component> TakeFromList(std::size_t index) {
        std::unique_ptr<Component> c = std::move(components_[index]);
        components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
        if (index < componentKeys_.size())
            componentKeys_.erase(componentKeys_.begin() + static_cast<std::ptrdiff_t>(index));
        componentsStamp_ = ++lastComponentsStamp_;
        return c;
    }
    template <class T>
    static T* FindInChildren(const SceneObject& o, bool includeInactive);
    template <class T>
    static void CollectInChildren(const SceneObject& o, bool includeInactive, std::vector<T*>& out);
    const std::vector<Transform*>& ChildList() const;

    Engine* engine_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    // The concrete type key of each component, side by side with components_: look-ups scan
    // these numbers and touch only the component they return.
    std::vector<detail::TypeKey> componentKeys_;
    std::uint64_t componentsStamp_ = 0;
    static inline std::uint64_t lastComponentsStamp_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dormant_ = false;        // built but not yet running (templates, scenes being loaded)
    std::size_t storeIndex_ = 0;  // position in the engine's object store
    std::uint32_t queryOrder_ = 0;  // depth-first place in the queried scenes ...
    std::uint32_t orderEpoch_ = 0;  // ... when this equals the engine's numbering
};

template <class T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every SceneObject already has its Transform");
    return static_cast<T*>(AddComponent(MakeComponent<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        for (std::size_t i = 0, n = keptCount(); i < n; ++i)
            if (T* t = detail::CastKeyed<T>(componentKeys_[i], components_[i].get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    Collect(*this, out);
    return out;
}

// GetComponentInParent / InChildren are defined in Transform.h (they walk the hierarchy).

}  // namespace gh

#include "engine/core/Transform.h"
