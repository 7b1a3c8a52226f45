#include "engine/ui/Button.h"

namespace gh {

void Button::Describe(TypeBuilder<Button>& b) {
    b.Base<Selectable>().Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace gh
