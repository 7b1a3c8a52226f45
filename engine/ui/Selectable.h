#pragma once
// Selectable: the base of the controls a player works (Button, Toggle, InputField). A control
// is interactable when its own flag is set, it is active and enabled, and no canvas group
// above it says otherwise.

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const;
    void Awake() override;  // gives the object a RectTransform when it has none

    static void Describe(TypeBuilder<Selectable>& b);

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
};

}  // namespace gh
