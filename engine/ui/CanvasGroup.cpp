#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace gh {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::State CanvasGroup::Apply(const SceneObject& object, State s) {
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) s = State{};
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

CanvasGroup::State CanvasGroup::StateOf(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const Transform* t = object.transform(); t; t = t->parent()) chain.push_back(t->gameObject());
    State s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = Apply(**it, s);
    return s;
}

}  // namespace gh
