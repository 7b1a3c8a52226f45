#pragma once
// Base of everything that lives in a scene (SceneObject, Component), with the engine's
// object verbs: Instantiate, Destroy, DontDestroyOnLoad and FindObjectsOfType. Each object
// owns a slot in the handle table behind Ref<T>; destroying it empties every Ref at once.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"

namespace gh {

class Object;
class SceneObject;
class Component;
class Transform;

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// The handle table: one slot per object; a slot's generation changes when its object dies.
struct ObjectTable {
    static inline std::vector<ObjectSlot> slots;
    static inline std::vector<std::uint32_t> freeSlots;

    static std::uint32_t Acquire(Object* object);
    static void Kill(std::uint32_t slot);     // every handle to it reads empty from now on
    static void Release(std::uint32_t slot);  // the slot may be reused
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= slots.size()) return nullptr;
        const ObjectSlot& s = slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }
};

// Components of the queried scenes (loaded and kept; active objects only unless
// includeInactive) whose concrete type `accepts` (asked once per type, with one component of
// it), in scene, hierarchy and component order when `ordered`. Kept per type by the engine,
// so a query costs what it finds. The list is reused by the next query.
const std::vector<Component*>& SceneComponentsOfType(bool includeInactive, bool ordered,
                                                     bool (*accepts)(const Component*));

template <class T>
T* CastComponent(const Component* c);
template <class T>
bool ConvertsTo(const Component* c) {
    return CastComponent<T>(c) != nullptr;
}

}  // namespace detail

class Object {
public:
    virtual ~Object();

    // False from the moment the object is destroyed (memory is freed at frame end).
    bool IsAlive() const { return alive_; }
    // Unique for the whole run, never reused.
    std::uint64_t instanceId() const { return instanceId_; }

    // Deep copy of `original` and its children, named original.name + "(Clone)"; references
    // between objects inside the copy point into the copy. With a parent the copy keeps the
    // original's local pose under it; without, the original's world pose in the active scene.
    static SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    static SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                    Transform* parent = nullptr);
    // Clones the component's object and returns the copy's matching component.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T& original, Transform* parent = nullptr);

    // A SceneObject is destroyed with its children and components; a Component alone.
    // Dead at once (handles empty, disable and destroy hooks run), freed at frame end.
    static void Destroy(Object* object);
    // Moves the object's root into the kept scene, which survives scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Components of type T (exact, base class or interface) on active objects of the loaded
    // scenes and the kept scene, in scene, hierarchy and component order.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static int CountObjectsOfType(bool includeInactive = false);

protected:
    Object();
    Object(const Object&);  // a copy is a new object with its own handle
    Object& operator=(const Object&) { return *this; }

private:
    friend class Engine;
    friend class RefBase;
    static Component* InstantiateComponent(const Component& original, Transform* parent);
    void Kill();  // marks dead and empties handles

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    std::uint64_t instanceId_ = 0;
    bool alive_ = true;
};

template <class T>
requires std::is_base_of_v<Component, T> T* Object::Instantiate(const T& original, Transform* parent) {
    return static_cast<T*>(InstantiateComponent(original, parent));
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    const auto& found = detail::SceneComponentsOfType(includeInactive, true, &detail::ConvertsTo<T>);
    std::vector<T*> out;
    out.reserve(found.size());
    for (const Component* c : found) out.push_back(detail::CastComponent<T>(c));
    return out;
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    const auto& found = detail::SceneComponentsOfType(includeInactive, true, &detail::ConvertsTo<T>);
    return found.empty() ? nullptr : detail::CastComponent<T>(found.front());
}

template <class T>
int Object::CountObjectsOfType(bool includeInactive) {
    return static_cast<int>(
        detail::SceneComponentsOfType(includeInactive, false, &detail::ConvertsTo<T>).size());
}

}  // namespace gh
