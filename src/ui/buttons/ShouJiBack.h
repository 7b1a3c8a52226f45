#pragma once
// ShouJiBack: remembers a screen id for the phone's back key (nothing acts on it yet).

#include "engine/reflect/TypeInfo.h"
#include "engine/core/Component.h"
#include "src/ui/CanvasTable.h"

class ShouJiBack : public gh::Component {
public:
    static inline ShouJiBack* Instance = nullptr;  // the last one created

    CanvasTypeK type1 = kNoCanvas;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void SetHideCanvas(CanvasTypeK type) { type1 = type; }

    static void Describe(gh::TypeBuilder<ShouJiBack>& t) { t.Field("type1", &ShouJiBack::type1); }
};
