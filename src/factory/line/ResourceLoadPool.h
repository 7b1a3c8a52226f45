#pragma once
// The second map's template loader: the car-body template "Prefab2/India_Prefab" for its pool.

#include <string_view>

#include "engine/core/SceneObject.h"
#include "src/framework/OxSingletonMono.h"

class ResourceLoadPool : public Oxbow::OxSingletonMono<ResourceLoadPool> {
public:
    static constexpr std::string_view FullTypeName = "ResourceLoadPool";

    // The template object at the resource path, or nullptr (logged).
    gh::SceneObject* GetPoolPrefab(std::string_view path);
};
