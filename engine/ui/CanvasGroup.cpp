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
    for (int i = 1; i < object.componentCount(); ++i) {
        const auto* g = detail::CastComponent<CanvasGroup>(object.GetComponentAt(i));
        if (!g || !g->enabled()) continue;
        if (g->ignoreParentGroups) s = State{};
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

CanvasGroup::State CanvasGroup::StateOf(const SceneObject& object) {
    const Transform* parent = object.transform()->parent();
    return Apply(object, parent ? StateOf(*parent->gameObject()) : State{});
}

}  // namespace gh
