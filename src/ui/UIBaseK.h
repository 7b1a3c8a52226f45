#pragma once
// UIBaseK: the base of a screen component whose canvas has a "Root" child.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"

class UIBaseK : public gh::Component {
public:
    gh::Ref<gh::SceneObject> root;  // the child "Root"

    // Finds "Root".
    void Start() override;
    // Sets root's rectangle to its current width and a height of minus h.
    void SetRootHeight(float h);

    static void Describe(gh::TypeBuilder<UIBaseK>& t);

protected:
    UIBaseK() = default;
    UIBaseK(const UIBaseK&) = default;
};
