#include "engine/core/Scene.h"

#include <algorithm>

namespace gh {

void Scene::RemoveRoot(SceneObject* o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it != roots_.end()) roots_.erase(it);
}

}  // namespace gh
