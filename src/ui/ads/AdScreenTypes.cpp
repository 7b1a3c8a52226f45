/*
 * Binds ten UI component classes to the names they are registered under in the type registry. Each
 * string repeats its class name, but nothing ties the two together, so renaming a class leaves the
 * registered name as it was until the string is edited too.
 */
#include "src/ui/ads/AdScreenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/ui/ads/Canvas_ADUi.h"
#include "src/ui/ads/Canvas_PrivilegeCDUI.h"
#include "src/ui/ads/Canvas_PrivilegeUI.h"
#include "src/ui/ads/Canvas_popupSisUI.h"
#include "src/ui/ads/Canvas_popupUI.h"
#include "src/ui/ads/Canvas_recruitUI.h"
#include "src/ui/ads/ItemRecruitUI.h"
#include "src/ui/ads/Canvas_shopUI.h"
#include "src/ui/ads/ItemShopUI.h"

void RegisterAdScreenTypes(gh::TypeRegistry& registry) {
    registry.Register<Canvas_ADUi>("Canvas_ADUi");
    registry.Register<Canvas_popupUI>("Canvas_popupUI");
    registry.Register<Canvas_popupSisUI>("Canvas_popupSisUI");
    registry.Register<Canvas_shopUI>("Canvas_shopUI");
    registry.Register<Canvas_recruitUI>("Canvas_recruitUI");
    registry.Register<ItemRecruitUI>("ItemRecruitUI");
    registry.Register<Canvas_PrivilegeUI>("Canvas_PrivilegeUI");
    registry.Register<Canvas_PrivilegeCDUI>("Canvas_PrivilegeCDUI");
    // Its header is not included directly here; it comes in through Canvas_PrivilegeCDUI.h.
    registry.Register<ItemPrivilegeIconUI>("ItemPrivilegeIconUI");
    registry.Register<ItemShopUI>("ItemShopUI");
}
