/*
 * Finds the "Root" child of a screen and lets callers set its height.
 */
#include "src/ui/UIBaseK.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void UIBaseK::Start() {
    gh::Transform* child = transform()->Find("Root");
    root = child ? child->gameObject() : nullptr;
}

// Needs Start to have found root; otherwise it warns and changes nothing. A height of 120 stores
// -120 in sizeDelta.y and keeps x.
void UIBaseK::SetRootHeight(float h) {
    gh::RectTransform* rect = root ? root->GetComponent<gh::RectTransform>() : nullptr;
    if (!rect) {
        gh::Log::Warning("没有root身上没有 RectTransform ");
        return;
    }
    rect->sizeDelta = {rect->sizeDelta.x, -h};
}

void UIBaseK::Describe(gh::TypeBuilder<UIBaseK>& t) {
    t.Field("root", &UIBaseK::root).Optional().Method("SetRootHeight", &UIBaseK::SetRootHeight);
}
