#pragma once
// SetCanvasCamK: binds its canvas to the UI camera on its first frame.

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

class SetCanvasCamK : public gh::Component {
public:
    void Start() override;

    static void Describe(gh::TypeBuilder<SetCanvasCamK>&) {}
};
