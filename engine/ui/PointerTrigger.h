#pragma once
// PointerTrigger: turns the pointer events of its object (a UI element, or a world object
// with a collider) into listener lists that data can bind, such as a tap on a building.

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace gh {

class PointerTrigger final : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerClickHandler,
                             public IPointerExitHandler {
public:
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    UiEvent<> onPointerClick;
    UiEvent<> onPointerExit;

    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
    void OnPointerExit(PointerEventData&) override { onPointerExit.Invoke(); }

    static void Describe(TypeBuilder<PointerTrigger>& b) {
        b.Field("onPointerDown", &PointerTrigger::onPointerDown)
            .Field("onPointerUp", &PointerTrigger::onPointerUp)
            .Field("onPointerClick", &PointerTrigger::onPointerClick)
            .Field("onPointerExit", &PointerTrigger::onPointerExit);
    }
};

}  // namespace gh
