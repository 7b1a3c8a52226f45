#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace gh {

void Selectable::Describe(TypeBuilder<Selectable>& b) {
    b.Field("interactable", &Selectable::interactable);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::StateOf(*gameObject()).interactable;
}

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace gh
