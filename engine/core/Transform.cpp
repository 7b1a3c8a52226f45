#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace gh {
namespace {

float SafeDiv(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
Vec3 SafeDiv(const Vec3& a, const Vec3& b) {
    return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)};
}

}  // namespace

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = localRotation * Vec3::Scale(localScale, local) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDiv(Quat::Inverse(localRotation) * (p - localPosition), localScale);
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& world) {
    localRotation = (parent_ ? Quat::Inverse(parent_->rotation()) * world : world).normalized();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::Translate(const Vec3& translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vec3& eulerDeg, Space relativeTo) {
    if (relativeTo == Space::Self)
        localRotation = (localRotation * Quat::Euler(eulerDeg)).normalized();
    else
        SetRotation(Quat::Euler(eulerDeg) * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float angleDeg) {
    Quat q = Quat::AngleAxis(angleDeg, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 dir = worldTarget - position();
    if (dir.sqrMagnitude() < 1.0e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform.GetChild: index " + std::to_string(index) + " out of range on '" + name() +
                   "'");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    for (Transform* c : children_)
        if (c->gameObject()->name == path) return c;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', slash + 1)) {
        std::string_view head = path.substr(0, slash), rest = path.substr(slash + 1);
        for (Transform* c : children_)
            if (c->gameObject()->name == head)
                if (Transform* found = c->Find(rest)) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    Scene* s = gameObject()->scene();
    if (!s) return 0;
    const auto& roots = s->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
}

namespace {
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (gameObject()) gameObject()->engine()->HierarchyChanged();
    if (parent_)
        MoveTo(parent_->children_, this, index);
    else if (Scene* s = gameObject()->scene())
        MoveTo(s->roots_, gameObject(), index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount()
                            : (gameObject()->scene() ? gameObject()->scene()->rootCount() : 0));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* go = gameObject();
    if (!go || !go->IsAlive() || newParent == parent_) return;
    if (newParent && (!newParent->gameObject()->IsAlive() || newParent->IsChildOf(*this))) {
        Log::Error("Transform.SetParent: '" + go->name + "' cannot move under '" + newParent->name() +
                   (newParent->gameObject()->IsAlive() ? "' (it is below it)" : "' (destroyed)"));
        return;
    }
    Vec3 wp, ws;
    Quat wr;
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    } else if (go->scene_) {
        go->scene_->RemoveRoot(go);
    }
    parent_ = newParent;
    go->engine()->HierarchyChanged();
    if (newParent) {
        newParent->children_.push_back(this);
        Scene* scene = newParent->gameObject()->scene_;
        struct Walk {
            static void Set(Transform& t, Scene* s) {
                t.gameObject()->scene_ = s;
                for (Transform* c : t.children_) Set(*c, s);
            }
        };
        Walk::Set(*this, scene);
    } else if (go->scene_) {
        go->scene_->roots_.push_back(go);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        localScale = newParent ? SafeDiv(ws, newParent->lossyScale()) : ws;
    }
    go->engine()->RefreshSubtreeActive(*go);
}

}  // namespace gh
