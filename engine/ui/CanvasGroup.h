#pragma once
// CanvasGroup: fades a UI subtree (alpha multiplies down the hierarchy), makes its buttons and
// fields non-interactable, or lets pointer hits pass through it. ignoreParentGroups starts
// afresh from this group.

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class SceneObject;

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the enabled groups on an object and above it.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State StateOf(const SceneObject& object);
    // Applies the enabled groups of one object to the state coming from above.
    static State Apply(const SceneObject& object, State fromAbove);

    static void Describe(TypeBuilder<CanvasGroup>& b);
};

}  // namespace gh
