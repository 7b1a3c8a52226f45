#pragma once
// The home screen. This first form shows and hides the three offer buttons with their second
// objects; hiding a button lets its offer count again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"

class ShouYeCanvasUI : public gh::Component {
public:
    static inline ShouYeCanvasUI* Instance = nullptr;

    gh::Ref<gh::SceneObject> btnpopad1, btnpopad2, btnpopad3;
    gh::Ref<gh::SceneObject> ad1ClickObj1, ad1ClickObj2, ad1ClickObj3;
    bool ad1Shown = false, ad2Shown = false, ad3Shown = false;

    void Awake() override;
    void OnDestroy() override;

    void ShowOrHideAd1(bool isShow);
    void ShowOrHideAd2(bool isShow);
    void ShowOrHideAD3(bool isShow);

    static void Describe(gh::TypeBuilder<ShouYeCanvasUI>& t);
};
