#include "src/state/CanvasTypeK.h"

std::span<const gh::EnumEntry<CanvasTypeK>> DescribeEnum(CanvasTypeK*) {
    static constexpr gh::EnumEntry<CanvasTypeK> entries[] = {
        GH_ENUM_ENTRY(CanvasTypeK, SHOUYE),
        GH_ENUM_ENTRY(CanvasTypeK, BUILD),
        GH_ENUM_ENTRY(CanvasTypeK, TASK),
        GH_ENUM_ENTRY(CanvasTypeK, RUKOU),
        GH_ENUM_ENTRY(CanvasTypeK, OFFLINE),
        GH_ENUM_ENTRY(CanvasTypeK, SETTING),
        GH_ENUM_ENTRY(CanvasTypeK, CHANGESCENE),
        GH_ENUM_ENTRY(CanvasTypeK, DATAGET),
        GH_ENUM_ENTRY(CanvasTypeK, REST),
        GH_ENUM_ENTRY(CanvasTypeK, UPGRADE),
        GH_ENUM_ENTRY(CanvasTypeK, PARK),
        GH_ENUM_ENTRY(CanvasTypeK, POPUP),
        GH_ENUM_ENTRY(CanvasTypeK, RECRUIT),
        GH_ENUM_ENTRY(CanvasTypeK, SHOP),
        GH_ENUM_ENTRY(CanvasTypeK, Canvas_GengYiShi),
        GH_ENUM_ENTRY(CanvasTypeK, Canvas_gym),
        GH_ENUM_ENTRY(CanvasTypeK, Canavs_AD),
        GH_ENUM_ENTRY(CanvasTypeK, Canvas_restMap2),
        GH_ENUM_ENTRY(CanvasTypeK, Canvas_Privilege),
        GH_ENUM_ENTRY(CanvasTypeK, Canvas_popupSis),
    };
    return entries;
}

std::span<const gh::EnumEntry<PopupEnum>> DescribeEnum(PopupEnum*) {
    static constexpr gh::EnumEntry<PopupEnum> entries[] = {
        GH_ENUM_ENTRY(PopupEnum, ad1),
        GH_ENUM_ENTRY(PopupEnum, ad2),
        GH_ENUM_ENTRY(PopupEnum, ad3),
    };
    return entries;
}
