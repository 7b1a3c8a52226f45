#pragma once
// Toggle: an on/off switch. A click flips it (while interactable); `graphic` (the check mark)
// is shown exactly while it is on; onValueChanged gets the new state.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace gh {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(PointerEventData& data) override;
    void RefreshGraphic();

    static void Describe(TypeBuilder<Toggle>& b);

private:
    bool isOn_ = true;
};

}  // namespace gh
