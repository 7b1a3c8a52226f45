#pragma once
// ItemPrivilegeIconUI: one countdown icon of an ad-free privilege. It counts its seconds down
// and, at the end, switches its mode's ad-free flag off on the grant's map, makes the redeem
// client forget the privilege (its own mode's, else the all-modes one) and hides itself.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/services/PrivilegeRecords.h"

class ItemPrivilegeIconUI : public gh::Component {
public:
    std::int32_t idK = 1;
    gh::Ref<gh::Text> txtCD;
    gh::Ref<gh::Image> imgIcon;
    float timer = 0.0f;
    std::int32_t cDTime = 0;
    bool canCD = false;
    PrivilegeType showType = PrivilegeType::AllAD;
    gh::Ref<gh::Slider> slider3;
    std::int32_t cdStartSecs = 3600;

    void Update() override;

    void UpdateUI(std::int32_t seconds, std::int32_t mode);
    void ReomveCDObj();

    static void Describe(gh::TypeBuilder<ItemPrivilegeIconUI>& t);

private:
    void ShowTime();
};
