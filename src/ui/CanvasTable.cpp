#include "src/ui/CanvasTable.h"

#include <array>
#include <bitset>

namespace canvas_table {

std::string_view CanvasName(CanvasTypeK type) {
    switch (type) {
        case CanvasTypeK::SHOUYE: return "Canvas_shouye";
        case CanvasTypeK::BUILD: return "Canvas_build";
        case CanvasTypeK::TASK: return "Canvas_task";
        case CanvasTypeK::RUKOU: return "Canvas_rukou";
        case CanvasTypeK::OFFLINE: return "Canvas_offline";
        case CanvasTypeK::SETTING: return "Canvas_Setting";
        case CanvasTypeK::CHANGESCENE: return "Canvas_ChangeScene";
        case CanvasTypeK::DATAGET: return "Canvas_dataGet";
        case CanvasTypeK::REST: return "Canvas_rest";
        case CanvasTypeK::UPGRADE: return "Canvas_Upgrade";
        case CanvasTypeK::PARK: return "Canvas_Park";
        case CanvasTypeK::POPUP: return "Canvas_popup";
        case CanvasTypeK::RECRUIT: return "Canvas_recruit";
        case CanvasTypeK::SHOP: return "Canvas_shop";
        // From 15 on the id's own name is the canvas name.
        case CanvasTypeK::Canvas_GengYiShi:
        case CanvasTypeK::Canvas_gym:
        case CanvasTypeK::Canavs_AD:
        case CanvasTypeK::Canvas_restMap2:
        case CanvasTypeK::Canvas_Privilege:
        case CanvasTypeK::Canvas_popupSis: return gh::EnumInfo<CanvasTypeK>::Name(type);
        default: return {};
    }
}

bool UnderPopup(CanvasTypeK type) {
    // A bit per id 0..19; id 20 is outside the set and goes under "normal".
    static const std::bitset<20> kPopup = [] {
        std::bitset<20> bits;
        for (CanvasTypeK t : {CanvasTypeK::OFFLINE, CanvasTypeK::SETTING, CanvasTypeK::POPUP,
                              CanvasTypeK::Canvas_Privilege})
            bits.set(static_cast<std::size_t>(t));
        return bits;
    }();
    const int i = static_cast<int>(type);
    return i >= 0 && i < 20 && kPopup.test(static_cast<std::size_t>(i));
}

std::span<const CanvasTypeK> AllScreens() {
    static const std::array<CanvasTypeK, 20> kAll = [] {
        std::array<CanvasTypeK, 20> a{};
        for (int i = 0; i < 20; ++i) a[static_cast<std::size_t>(i)] = static_cast<CanvasTypeK>(i + 1);
        return a;
    }();
    return kAll;
}

}  // namespace canvas_table
