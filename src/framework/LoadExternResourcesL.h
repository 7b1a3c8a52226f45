#pragma once
// The small template loader the first map's entrance manager gets its car-body template from
// ("Prefab2/Car_Prefab1").

#include <string_view>

#include "engine/core/SceneObject.h"
#include "src/framework/OxSingletonMono.h"

class LoadExternResourcesL : public Oxbow::OxSingletonMono<LoadExternResourcesL> {
public:
    static constexpr std::string_view FullTypeName = "LoadExternResourcesL";

    // The object template at that resource path, or nullptr.
    gh::SceneObject* GetPrefab_M(std::string_view prefabName);
};
