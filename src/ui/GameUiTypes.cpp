#include "src/ui/GameUiTypes.h"

#include "src/ui/Canvas_FlowIcon.h"
#include "src/ui/Canvas_offlineUI.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/GuidManagerK2.h"
#include "src/ui/SettingCanvasUI.h"
#include "src/ui/ShouYeCanvasUI.h"
#include "src/ui/UIManagerK.h"

void RegisterGameUiTypes(gh::TypeRegistry& registry) {
    registry.Register<SettingCanvasUI>("SettingCanvasUI");
    registry.Register<UIManagerK>("UIManagerK");
    registry.Register<GuidCtrl>("GuidCtrl");
    registry.Register<GuidManagerK2>("GuidManagerK2");
    registry.Register<ShouYeCanvasUI>("ShouYeCanvasUI");
    registry.Register<Canvas_FlowIcon>("Canvas_FlowIcon");
    registry.Register<ItemFlowIconUI>("ItemFlowIconUI");
    registry.Register<Canvas_offlineUI>("Canvas_offlineUI");
}
