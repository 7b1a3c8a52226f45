#pragma once
// The home screen's component (canvas "Canvas_shouye", the base screen under all others). Its
// buttons open the other screens through their button components; the component shows the
// three offer buttons while their offers stand (hiding one lets its offer count again), keeps
// the task button's red dot in step with the task list once the map's tutorial is over, and
// shows the developer's all-maximum button only with DebugMaxLevel and the debug setting on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"

class ShouYeCanvasUI : public gh::Component {
public:
    static inline ShouYeCanvasUI* Instance = nullptr;

    gh::Ref<gh::Button> btnTask;
    gh::Ref<gh::Button> btnDebug;
    gh::Ref<gh::SceneObject> btnpopad1, btnpopad2, btnpopad3;
    gh::Ref<gh::SceneObject> ad1ClickObj1, ad1ClickObj2, ad1ClickObj3;
    gh::Ref<gh::SceneObject> taskDoneDotPic;
    bool canShowRedDot = false;
    bool ad1Shown = false, ad2Shown = false, ad3Shown = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowOrHideAd1(bool isShow);
    void ShowOrHideAd2(bool isShow);
    void ShowOrHideAD3(bool isShow);
    void ShowTaskDot(bool isShow);

    static void Describe(gh::TypeBuilder<ShouYeCanvasUI>& t);

private:
    void DebugClick();
};
