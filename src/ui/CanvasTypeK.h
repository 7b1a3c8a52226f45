#pragma once
// The screen ids. Each screen is a canvas template at "ui/canvas/" + its canvas name, created
// under the scene's "normal" or "popup" object the first time it is shown.

#include <span>
#include <string>
#include <string_view>

#include "engine/reflect/EnumInfo.h"

enum class CanvasTypeK {
    None = 0,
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

namespace canvas_table {

inline constexpr std::string_view kCanvasFolder = "ui/canvas/";

// The canvas name of a screen id; empty for an id without a canvas.
std::string_view CanvasName(CanvasTypeK type);
// Pop-ups (offline, settings, offers, privileges) go under "popup", every other screen under
// "normal".
bool UnderPopup(CanvasTypeK type);
// Every id that has a canvas, in id order.
std::span<const CanvasTypeK> AllScreens();

}  // namespace canvas_table
