#pragma once
// Button: runs its onClick listeners when clicked (left button or a finger) while interactable.
// Its look is the Image on the same object, which game code tints.

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace gh {

class Button final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;

    static void Describe(TypeBuilder<Button>& b);
};

}  // namespace gh
