/*
 * Looks up a template object by its resource path and logs an error for a missing one before
 * returning null.
 */
#include "src/factory/line/ResourceLoadPool.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

gh::SceneObject* ResourceLoadPool::GetPoolPrefab(std::string_view path) {
    gh::SceneObject* prefab = gh::Resources::Current().Get<gh::SceneObject>(path);
    if (!prefab) gh::Log::Error("ResourceLoadPool: no template at \"" + std::string(path) + "\"");
    return prefab;
}
