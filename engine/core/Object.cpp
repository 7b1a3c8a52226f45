#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RefRemapScope.h"
#include "engine/core/SceneObject.h"

namespace gh {
namespace detail {

std::uint32_t ObjectTable::Acquire(Object* object) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot].object = object;
    return slot;
}

void ObjectTable::Kill(std::uint32_t slot) {
    if (slot < slots.size()) {
        ++slots[slot].generation;
        slots[slot].object = nullptr;
    }
}

void ObjectTable::Release(std::uint32_t slot) {
    if (slot < slots.size()) freeSlots.push_back(slot);
}

}  // namespace detail

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() {
    slot_ = detail::ObjectTable::Acquire(this);
    generation_ = detail::ObjectTable::slots[slot_].generation;
    instanceId_ = g_nextInstanceId++;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    if (alive_) detail::ObjectTable::Kill(slot_);
    detail::ObjectTable::Release(slot_);
}

void Object::Kill() {
    if (!alive_) return;
    alive_ = false;
    detail::ObjectTable::Kill(slot_);
}

SceneObject* Object::Instantiate(const SceneObject& original, Transform* parent) {
    Engine* e = original.engine();
    if (!e || !original.IsAlive()) {
        Log::Error("Instantiate: the original is destroyed");
        return nullptr;
    }
    return e->Clone(original, parent, parent == nullptr, nullptr);
}

SceneObject* Object::Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                 Transform* parent) {
    SceneObject* copy = Instantiate(original, parent);
    if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;
}

Component* Object::InstantiateComponent(const Component& original, Transform* parent) {
    SceneObject* go = original.gameObject();
    if (!go || !original.IsAlive() || !go->IsAlive()) {
        Log::Error("Instantiate: the original is destroyed");
        return nullptr;
    }
    std::unordered_map<Object*, Object*> map;
    SceneObject* copy = go->engine()->Clone(*go, parent, parent == nullptr, &map);
    if (!copy) return nullptr;
    auto it = map.find(const_cast<Component*>(&original));
    return it == map.end() ? nullptr : static_cast<Component*>(it->second);
}

void Object::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<SceneObject*>(object)) {
        go->engine()->DestroyObject(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->gameObject()) c->gameObject()->engine()->DestroyComponent(*c);
    }
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || !object->IsAlive()) return;
    SceneObject* go = dynamic_cast<SceneObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    go->engine()->MakeKept(*go);
}

// ---- Ref remapping during clones ----

RefRemapScope::RefRemapScope() : previous_(RefBase::remapScope) {
    RefBase::remapScope = this;
}

RefRemapScope::~RefRemapScope() {
    RefBase::remapScope = previous_;
}

void RefRemapScope::Apply(const std::unordered_map<Object*, Object*>& map) {
    RefBase::remapScope = previous_;  // no more noting while patching
    for (RefBase* r : noted_) {
        Object* target = r->GetObject();
        if (!target) continue;
        auto it = map.find(target);
        if (it != map.end()) r->Bind(it->second);
    }
    noted_.clear();
}

void RefBase::Note() {
    remapScope->noted_.insert(this);
}
void RefBase::Forget() {
    remapScope->noted_.erase(this);
}

}  // namespace gh
