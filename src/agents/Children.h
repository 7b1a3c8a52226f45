#pragma once
// The direct children of an object, in child order (a copy: safe while the hierarchy changes).

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

inline std::vector<gh::Transform*> ChildrenOf(const gh::SceneObject& object) {
    gh::Transform* t = object.transform();
    std::vector<gh::Transform*> out;
    out.reserve(static_cast<std::size_t>(t->childCount()));
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i));
    return out;
}
