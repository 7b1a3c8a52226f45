#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneWalk.h"

namespace gh {

SceneObject::SceneObject(Engine* engine, std::string n) : name(std::move(n)), engine_(engine) {}

SceneObject::~SceneObject() {
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty()) {
        if (componentKeys_.size() >= components_.size()) componentKeys_.pop_back();
        components_.pop_back();
    }
}

SceneObject* SceneObject::Create(std::string n, Transform* parent) {
    Engine* e = parent ? parent->gameObject()->engine() : Engine::CurrentOrNull();
    if (!e) {
        Log::Error("SceneObject::Create: no engine is running");
        return nullptr;
    }
    if (parent && !parent->gameObject()->IsAlive()) {
        Log::Error("SceneObject::Create: the parent of '" + n + "' is destroyed");
        return nullptr;
    }
    return e->NewObject(std::move(n), parent);
}

SceneObject* SceneObject::Find(std::string_view exactName) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    SceneObject* found = nullptr;
    detail::WalkScenes(*e, false, [&](SceneObject& o) {
        if (o.name != exactName) return false;
        found = &o;
        return true;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view t) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    SceneObject* found = nullptr;
    detail::WalkScenes(*e, false, [&](SceneObject& o) {
        if (o.tag != t) return false;
        found = &o;
        return true;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<SceneObject*> out;
    Engine* e = Engine::CurrentOrNull();
    if (!e) return out;
    detail::WalkScenes(*e, false, [&](SceneObject& o) {
        if (o.tag == t) out.push_back(&o);
        return false;
    });
    return out;
}

void SceneObject::SetActive(bool active) {
    if (!IsAlive() || activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->RefreshSubtreeActive(*this);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (!IsAlive()) {
        Log::Error("AddComponent: the object '" + name + "' is destroyed");
        return nullptr;
    }
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("AddComponent: '" + name + "' already has its Transform");
        return nullptr;
    }
    return engine_->Attach(*this, std::move(component));
}

Component* SceneObject::GetComponentAt(int index) const {
    if (index < 0 || index >= componentCount()) return nullptr;
    return components_[static_cast<std::size_t>(index)].get();
}


}  // namespace gh
