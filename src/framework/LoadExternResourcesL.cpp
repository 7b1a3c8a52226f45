#include "src/framework/LoadExternResourcesL.h"

#include "engine/data/Resources.h"

gh::SceneObject* LoadExternResourcesL::GetPrefab_M(std::string_view prefabName) {
    return gh::Resources::Current().Get<gh::SceneObject>(prefabName);
}
