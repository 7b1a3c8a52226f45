#include "src/ui/GameUiTypes.h"

#include "src/data/DataTypes.h"
#include "src/ui/Canvas_FlowIcon.h"
#include "src/ui/Canvas_offlineUI.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/GuidManagerK2.h"
#include "src/ui/SetCanvasCamK.h"
#include "src/ui/SettingCanvasUI.h"
#include "src/ui/ShouYeCanvasUI.h"
#include "src/ui/UIBaseK.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/guide/BuildingScreens.h"
#include "src/ui/guide/FingerPointObj.h"
#include "src/ui/guide/MoveWorker.h"
#include "src/ui/ads/AdScreenTypes.h"
#include "src/ui/anim/AnimationManagerK.h"
#include "src/ui/anim/CanvasAnimationManager.h"
#include "src/ui/anim/FadeK.h"
#include "src/ui/anim/MoveK.h"
#include "src/ui/anim/QorvBtnAnim.h"
#include "src/ui/anim/QorvPanelAnim.h"
#include "src/ui/buttons/BtnLongTap.h"
#include "src/ui/buttons/BtnPopup.h"
#include "src/ui/buttons/BtnSound.h"
#include "src/ui/buttons/BtnSound2.h"
#include "src/ui/buttons/ButtonClickManager.h"
#include "src/ui/buttons/CpoyButtonWord.h"
#include "src/ui/buttons/ShouJiBack.h"
#include "src/ui/rooms/Canvas_ParkLotUI.h"
#include "src/ui/rooms/Canvas_RuKouUI.h"
#include "src/ui/rooms/ItemRukouUI.h"
#include "src/ui/rooms/RoomScreens.h"
#include "src/ui/screens/Canvas_ChangeSceneUI.h"
#include "src/ui/screens/Canvas_DataGetUI.h"
#include "src/ui/screens/Canvas_GengYiShiUI.h"
#include "src/ui/screens/Canvas_TopUI.h"
#include "src/ui/screens/Canvas_UpgradeUI.h"
#include "src/ui/screens/Canvas_buildUI.h"
#include "src/ui/screens/Canvas_taskUI.h"
#include "src/ui/screens/ItemBuildUI.h"
#include "src/ui/screens/ItemDataGetUI.h"
#include "src/ui/screens/ItemTaskUI.h"
#include "src/ui/screens/itemCarUI.h"
#include "src/ui/devtools/DevToolsUiTypes.h"

void RegisterGameUiTypes(gh::TypeRegistry& registry) {
    // The screens' canvases carry the text components of the data module.
    RegisterDataTypes(registry);
    RegisterUiDevToolsTypes(registry);
    registry.Register<SettingCanvasUI>("SettingCanvasUI");
    registry.Register<UIManagerK>("UIManagerK");
    registry.Register<UIBaseK>("UIBaseK");
    registry.Register<SetCanvasCamK>("SetCanvasCamK");
    registry.Register<AnimationManagerK>("AnimationManagerK");
    registry.Register<CanvasAnimationManager>("CanvasAnimationManager");
    registry.Register<MoveK>("MoveK");
    registry.Register<FadeK>("FadeK");
    registry.Register<QorvPanelAnim>("QorvPanelAnim");
    registry.Register<QorvBtnAnim>("QorvBtnAnim");
    registry.Register<BtnSound>("BtnSound");
    registry.Register<BtnPopup>("BtnPopup");
    registry.Register<BtnSound2>("BtnSound2");
    registry.Register<BtnLongTap>("BtnLongTap");
    registry.Register<ButtonClickManager>("ButtonClickManager");
    registry.Register<CpoyButtonWord>("CpoyButtonWord");
    registry.Register<ShouJiBack>("ShouJiBack");
    registry.Register<Canvas_TopUI>("Canvas_TopUI");
    registry.Register<Canvas_taskUI>("Canvas_taskUI");
    registry.Register<ItemTaskUI>("ItemTaskUI");
    registry.Register<Canvas_ChangeSceneUI>("Canvas_ChangeSceneUI");
    registry.Register<itemCarUI>("itemCarUI");
    registry.Register<GuidCtrl>("GuidCtrl");
    registry.Register<GuidManagerK2>("GuidManagerK2");
    registry.Register<FingerPointObj>("FingerPointObj");
    registry.Register<MoveWorker>("MoveWorker");
    InstallBuildingScreenLink();
    registry.Register<ShouYeCanvasUI>("ShouYeCanvasUI");
    registry.Register<Canvas_FlowIcon>("Canvas_FlowIcon");
    registry.Register<ItemFlowIconUI>("ItemFlowIconUI");
    registry.Register<Canvas_offlineUI>("Canvas_offlineUI");
    registry.Register<Canvas_buildUI>("Canvas_buildUI");
    registry.Register<ItemBuildUI>("ItemBuildUI");
    registry.Register<Canvas_UpgradeUI>("Canvas_UpgradeUI");
    registry.Register<Canvas_DataGetUI>("Canvas_DataGetUI");
    registry.Register<ItemDataGetUI>("ItemDataGetUI");
    registry.Register<Canvas_GengYiShiUI>("Canvas_GengYiShiUI");
    registry.Register<Canvas_restUI>("Canvas_restUI");
    registry.Register<Canvas_RestUIMap2>("Canvas_RestUIMap2");
    registry.Register<Canvas_GymUI>("Canvas_GymUI");
    registry.Register<Canvas_ParkLotUI>("Canvas_ParkLotUI");
    registry.Register<Canvas_RuKouUI>("Canvas_RuKouUI");
    registry.Register<ItemRukouUI>("ItemRukouUI");
    RegisterAdScreenTypes(registry);
}
