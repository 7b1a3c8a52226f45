#pragma once
// Named pools of inactive clones of a template object, for what appears and disappears often
// (agents, car bodies, effects). A pool is registered once with its template and a starting
// number of clones; Create hands out the first free (inactive) clone, or makes one more when all
// are in use, and Destory only deactivates. A pool's clones live under one holder object named the
// pool name followed by "Pool" (an exact name, "/" included), below the service's own root object
// "(singleton) Oxbow.OxPool", which survives scene loads. Start-up empties every pool at each map
// load; the new map registers its pools again.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/framework/OxSingletonMono.h"

namespace Oxbow {

// A registration (poolObject: the template) or a pool entry (poolObject: the clone).
struct OxPoolItem {
    std::string poolName;
    gh::Ref<gh::SceneObject> poolObject;
    int poolAmount = 0;        // starting number of clones
    bool shouldExpand = true;  // kept, never consulted: pools always grow
};

class OxPool : public OxSingletonMono<OxPool> {
public:
    static constexpr std::string_view FullTypeName = "Oxbow.OxPool";

    // Registers a pool and makes its starting clones; a name already registered keeps its first
    // registration. A missing template is logged and registers nothing.
    void Regist(const std::string& poolName, gh::SceneObject* poolObject, int poolAmount,
                bool shouldExpand = true);
    // A free clone of the pool, inactive, for the caller to place and activate; nullptr (logged)
    // for a pool that is not registered.
    gh::SceneObject* Create(const std::string& poolName);
    // Releases an object by deactivating it; nothing else.
    void Destory(gh::SceneObject* object);
    // Destroys every pool's holder with its clones and forgets every registration.
    void DestroyAllPools();

    gh::SceneObject* CreatePooledObject(const OxPoolItem& item);
    gh::Transform* GetParentPoolObject(const std::string& objectPoolName);
    const std::string& RootPoolName();
    void SetRootPoolName(std::string name) { rootPoolName = std::move(name); }

    std::string rootPoolName = std::string("(singleton) ") + std::string(FullTypeName);
    std::unordered_map<std::string, OxPoolItem> ItemsToPool;
    std::unordered_map<std::string, std::vector<OxPoolItem>> PooledObjects;
    std::unordered_map<std::string, gh::Ref<gh::Transform>> PooledObectsParent;
    gh::Ref<gh::Transform> Root;  // the holder most recently looked up
};

}  // namespace Oxbow
