#pragma once
// Canvas_PrivilegeCDUI: the pool of countdown icons of ad-free privileges, one icon per ad mode
// (shop, recruit, double income, pop-ups). An icon serves its first mode for the rest of the
// scene. The top bar passes the redeem client's countdowns here.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "src/ui/ads/ItemPrivilegeIconUI.h"

class Canvas_PrivilegeCDUI : public gh::Component {
public:
    static inline Canvas_PrivilegeCDUI* InstanceK = nullptr;

    std::vector<gh::Ref<ItemPrivilegeIconUI>> iconList;  // the pool, in the scene
    std::vector<gh::Ref<ItemPrivilegeIconUI>> usedList;  // icons handed out

    void Awake() override;
    void OnDestroy() override;

    // The icon of an ad mode; nullptr (logged) when every icon serves another mode.
    ItemPrivilegeIconUI* GetAvailableIcon(std::int32_t mode);
    // Starts the icon of a mode (shown if hidden) for `seconds`.
    void StartIcon(std::int32_t mode, std::int32_t seconds);
    // Every running icon ends on its next tick (the server reports no privilege).
    void EndAll();

    static void Describe(gh::TypeBuilder<Canvas_PrivilegeCDUI>& t);
};
