#pragma once
// BtnSound: a screen button that plays the open sound and opens its screen (or, with isBack,
// closes it and takes it off the queue).

#include "engine/reflect/TypeInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/ui/CanvasTable.h"

class BtnSound : public gh::Component {
public:
    bool isBack = false;
    bool canCtrlUICanvas = true;
    CanvasTypeK typeCanvas = kNoCanvas;
    gh::Ref<gh::Button> btn;

    void Awake() override;
    virtual void ClickK();

    static void Describe(gh::TypeBuilder<BtnSound>& t);
};
