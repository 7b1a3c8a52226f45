#pragma once
// Transform: position, rotation and scale of a SceneObject relative to its parent, and the
// hierarchy (parent, ordered children). Local pose is plain fields; world pose is computed
// through the parents. Y is up, Z forward, X right.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"

namespace gh {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::one();

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vec3& deg) { SetRotation(Quat::Euler(deg)); }
    Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vec3& deg) { localRotation = Quat::Euler(deg); }
    Vec3 lossyScale() const;  // world scale (exact without rotated non-uniform parents)
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    void SetLocalPositionAndRotation(const Vec3& position, const Quat& rotation) {
        localPosition = position;
        localRotation = rotation;
    }

    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return Quat::Inverse(rotation()) * world; }
    void Translate(const Vec3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vec3& eulerDeg, Space relativeTo = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float angleDeg);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3::up());
    void LookAt(const Transform& target, const Vec3& worldUp = Vec3::up()) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    // Moves under `parent` (nullptr: a root of the object's scene). With worldPositionStays the
    // world pose is kept, else the local pose. Active state and hooks follow the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A descendant by direct name or by slash path ("Bone008/Car_Prefab1"); a direct child
    // whose name contains "/" is matched first. Inactive children are found too.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Transform() = default;

private:
    friend class Engine;
    friend class SceneObject;
    std::vector<Transform*>& Siblings() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// ---- hierarchy look-ups (need Transform complete) ----

inline const std::vector<Transform*>& SceneObject::ChildList() const {
    return transform_->children_;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (includeInactive || t->gameObject()->activeInHierarchy())
            if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* SceneObject::FindInChildren(const SceneObject& o, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy()) return nullptr;
    if (T* t = o.GetComponent<T>()) return t;
    for (Transform* child : o.ChildList())
        if (T* t = FindInChildren<T>(*child->gameObject(), includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(const SceneObject& o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    Collect(o, out);
    for (Transform* child : o.ChildList()) CollectInChildren(*child->gameObject(), includeInactive, out);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(*this, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(*this, includeInactive, out);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace gh
