/*
 * Hands out countdown icons from a fixed pool and remembers in usedList which icon serves which ad
 * mode. StartIcon asks GetAvailableIcon for the icon and then starts it, so a repeated grant
 * restarts the same icon instead of taking another.
 */
#include "src/ui/ads/Canvas_PrivilegeCDUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void Canvas_PrivilegeCDUI::Awake() {
    InstanceK = this;
}

void Canvas_PrivilegeCDUI::OnDestroy() {
    if (InstanceK == this) InstanceK = nullptr;
}

// Walks the pool in order and stops at the first icon that is unused or already bound to this
// mode. Icons are bound in that same order, so bound ones come before free ones: after modes 3 and
// 1, a second request for 3 stops at the first icon. Use is judged by idK, so ids must be unique
// within the pool.
ItemPrivilegeIconUI* Canvas_PrivilegeCDUI::GetAvailableIcon(std::int32_t mode) {
    ItemPrivilegeIconUI* answer = nullptr;
    for (auto& ref : iconList) {
        ItemPrivilegeIconUI* icon = ref.Get();
        if (!icon) continue;
        auto used = std::find_if(usedList.begin(), usedList.end(), [icon](const gh::Ref<ItemPrivilegeIconUI>& u) {
            return u && u->idK == icon->idK;
        });
        if (used == usedList.end()) {
            answer = icon;  // free
            break;
        }
        if (static_cast<std::int32_t>((*used)->showType) == mode) {
            answer = used->Get();
            break;
        }
    }
    if (!answer) {
        gh::Log::Warning("Canvas_PrivilegeCDUI: no free countdown icon for ad mode " + std::to_string(mode));
        return nullptr;
    }
    const bool listed = std::any_of(usedList.begin(), usedList.end(),
                                    [answer](const gh::Ref<ItemPrivilegeIconUI>& u) { return u.Get() == answer; });
    if (!listed) {
        answer->showType = static_cast<PrivilegeType>(mode);  // bound to this mode from now on
        usedList.emplace_back(answer);
    }
    return answer;
}

void Canvas_PrivilegeCDUI::StartIcon(std::int32_t mode, std::int32_t seconds) {
    ItemPrivilegeIconUI* icon = GetAvailableIcon(mode);
    if (!icon) return;
    if (!icon->gameObject()->activeSelf()) icon->gameObject()->SetActive(true);
    icon->UpdateUI(seconds, mode);
}

void Canvas_PrivilegeCDUI::EndAll() {
    // Zeroes the time instead of hiding the icons. They stay in usedList, so each keeps its mode
    // for the next grant.
    for (auto& ref : usedList)
        if (ItemPrivilegeIconUI* icon = ref.Get(); icon && icon->canCD) icon->cDTime = 0;
}

void Canvas_PrivilegeCDUI::Describe(gh::TypeBuilder<Canvas_PrivilegeCDUI>& t) {
    t.Field("iconList", &Canvas_PrivilegeCDUI::iconList);
}
