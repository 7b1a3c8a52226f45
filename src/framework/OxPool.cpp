#include "src/framework/OxPool.h"

#include "engine/core/Log.h"

namespace Oxbow {

void OxPool::Regist(const std::string& poolName, gh::SceneObject* poolObject, int poolAmount,
                    bool shouldExpand) {
    if (ItemsToPool.contains(poolName)) return;
    if (!poolObject || !poolObject->IsAlive()) {
        gh::Log::Error("OxPool.Regist(" + poolName + "): no template object");
        return;
    }
    OxPoolItem& item = ItemsToPool[poolName];
    item.poolName = poolName;
    item.poolObject = poolObject;
    item.poolAmount = poolAmount;
    item.shouldExpand = shouldExpand;
    PooledObjects[poolName];  // known from now on, even with no starting clone
    const OxPoolItem registration = item;
    for (int i = 0; i < poolAmount; ++i) CreatePooledObject(registration);
}

gh::SceneObject* OxPool::CreatePooledObject(const OxPoolItem& item) {
    gh::Transform* holder = GetParentPoolObject(item.poolName + "Pool");
    if (!PooledObectsParent.contains(item.poolName)) PooledObectsParent[item.poolName] = holder;

    gh::SceneObject* original = item.poolObject.Get();
    if (!original || !holder) {
        gh::Log::Error("OxPool.CreatePooledObject(" + item.poolName + "): the template is gone");
        return nullptr;
    }
    gh::Transform* pose = original->transform();
    gh::SceneObject* clone = gh::Object::Instantiate(*original, pose->position(), pose->rotation(), holder);
    if (!clone) return nullptr;
    clone->SetActive(false);

    OxPoolItem entry;
    entry.poolObject = clone;
    entry.poolName = item.poolName;
    entry.poolAmount = item.poolAmount;
    entry.shouldExpand = item.shouldExpand;
    PooledObjects[item.poolName].push_back(std::move(entry));
    return clone;
}

gh::Transform* OxPool::GetParentPoolObject(const std::string& objectPoolName) {
    const std::string name = objectPoolName.empty() ? RootPoolName() : objectPoolName;
    gh::SceneObject* holder = gh::SceneObject::Find(name);
    if (!holder) {
        gh::Transform* under = nullptr;
        if (name != RootPoolName()) under = GetParentPoolObject(RootPoolName());
        holder = gh::SceneObject::Create(name, under);
        if (!holder) return nullptr;
    }
    Root = holder->transform();
    return holder->transform();
}

const std::string& OxPool::RootPoolName() {
    if (rootPoolName.empty()) {
        rootPoolName = "(singleton) " + std::string(FullTypeName);
        if (!gh::SceneObject::Find(rootPoolName)) gh::SceneObject::Create(rootPoolName);
    }
    return rootPoolName;
}

gh::SceneObject* OxPool::Create(const std::string& poolName) {
    auto pool = PooledObjects.find(poolName);
    if (pool == PooledObjects.end()) {
        gh::Log::Error("OxPool.Get(" + poolName + ") not exist!");
        return nullptr;
    }
    std::vector<OxPoolItem>& entries = pool->second;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        gh::SceneObject* clone = entries[i].poolObject.Get();
        if (!clone) {
            // Destroyed from outside: replaced by a fresh clone.
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            return CreatePooledObject(ItemsToPool[poolName]);
        }
        if (!clone->activeInHierarchy()) return clone;
    }
    return CreatePooledObject(ItemsToPool[poolName]);
}

void OxPool::Destory(gh::SceneObject* object) {
    if (object && object->IsAlive()) object->SetActive(false);
}

void OxPool::DestroyAllPools() {
    std::vector<gh::Ref<gh::Transform>> holders;  // destroy hooks may call back into the pools
    for (const auto& [name, holder] : PooledObectsParent) holders.push_back(holder);
    for (const auto& holder : holders)
        if (gh::Transform* t = holder.Get()) gh::Object::Destroy(t->gameObject());
    PooledObectsParent.clear();
    PooledObjects.clear();
    ItemsToPool.clear();
}

}  // namespace Oxbow
