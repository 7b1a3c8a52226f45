#pragma once
// Canvas_PrivilegeUI: what a redeem code granted (coins, diamonds, ad-free use for a time or
// unlimited coins for a time) and the one button that collects it. Coins for another map go to
// that map's record once, when the screen is first filled for the grant; ad-free grants start
// their countdown icons from the pool (Canvas_PrivilegeCDUI).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/services/PrivilegeRecords.h"
#include "src/ui/EnableDisableK.h"

class Canvas_PrivilegeUI : public gh::Component, public EnableDisableK {
public:
    gh::Ref<gh::Image> imgIcon;
    gh::Ref<gh::Button> btnGet;
    gh::Ref<gh::Text> txtdes1, txtdes2, txtdes4;
    PrivilegeData data3;

    void Start() override;

    void UpdateUI();
    void Btn_Get_Click();

    void EnableK() override;
    void DisableK() override {}

    static void Describe(gh::TypeBuilder<Canvas_PrivilegeUI>& t);

private:
    bool otherMapCoinsPaid_ = false;  // this grant's coins went to another map's record
};
