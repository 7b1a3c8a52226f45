#pragma once
// Screen ids: every screen is a canvas named after its id, opened and closed through the canvas
// manager (UIManagerK.Show / Hide). Declared here so that the game state can ask for a screen
// without knowing the screens.

#include <cstdint>
#include <span>

#include "engine/reflect/EnumInfo.h"

enum class CanvasTypeK : std::int32_t {
    SHOUYE = 1,
    BUILD = 2,
    TASK = 3,
    RUKOU = 4,
    OFFLINE = 5,
    SETTING = 6,
    CHANGESCENE = 7,
    DATAGET = 8,
    REST = 9,
    UPGRADE = 10,
    PARK = 11,
    POPUP = 12,
    RECRUIT = 13,
    SHOP = 14,
    Canvas_GengYiShi = 15,
    Canvas_gym = 16,
    Canavs_AD = 17,
    Canvas_restMap2 = 18,
    Canvas_Privilege = 19,
    Canvas_popupSis = 20,
};

std::span<const gh::EnumEntry<CanvasTypeK>> DescribeEnum(CanvasTypeK*);

// The pop-up offers the player can ask for.
enum class PopupEnum : std::int32_t {
    ad1 = 1,
    ad2 = 2,
    ad3 = 3,
};

std::span<const gh::EnumEntry<PopupEnum>> DescribeEnum(PopupEnum*);
