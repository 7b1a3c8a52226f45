#pragma once
// Engine-internal: walks the objects of the scenes that queries look in, depth first.

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace gh::detail {

// f(SceneObject&) returns true to stop. Returns true when stopped.
template <class F>
bool WalkObject(SceneObject& o, bool includeInactive, F& f) {
    if (!o.IsAlive()) return false;
    if (!includeInactive && !o.activeInHierarchy()) return false;
    if (f(o)) return true;
    Transform* t = o.transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (WalkObject(*t->GetChild(i)->gameObject(), includeInactive, f)) return true;
    return false;
}

template <class F>
bool WalkScenes(Engine& e, bool includeInactive, F f) {
    for (Scene* s : e.sceneManager().QueryScenes()) {
        const auto& roots = s->GetRootGameObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (WalkObject(*roots[i], includeInactive, f)) return true;
    }
    return false;
}

}  // namespace gh::detail
