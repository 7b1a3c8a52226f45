#pragma once
// Canvas_popupSisUI: the double-income offer that may come before a coin offer (while no double
// income runs): fifteen minutes of double income for a video, free under the pop-up ad-free
// privilege, or declined; a toggle stops it for good. Closing it, paid or declined, starts its
// cooldown and opens the offer the player asked for. It reports nothing. The first payment or
// decline locks its buttons until it is shown again.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/data/PopupData.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/ads/RewardAdK.h"

class Canvas_popupSisUI : public gh::Component, public EnableDisableK, public RewardAdK {
public:
    static constexpr RewardAdPlace kAdPlace{"bonus_sister", kNoReport, 4};

    gh::Ref<gh::Text> txtTitle, txtDes, txtDes2, txtBtnAD;
    gh::Ref<gh::Button> btnNo, btnAD;
    gh::Ref<gh::Toggle> togaNo;
    std::shared_ptr<PopupData> dataC;

    Canvas_popupSisUI() : RewardAdK(kAdPlace) {}

    void Start() override;
    void Update() override;

    void UpdateUI();
    void HidePanel();
    void Btn_AD_Click();
    void Btn_No_CLick();
    void BtnTog_No_Click(bool on);
    void CheckADCanWatch();
    void CheckADBtnCanClickForFree();
    // The server's cooldown of this offer (popIntervalAD4), unless -1.
    void GetADCDTimeForADSis(float seconds);

    void WatchSuccess(int plf) override;
    void WatchFailed(int opt, int errorCode, int plf) override;
    void EnableK() override;
    void DisableK() override {}

    bool closed() const { return closed_; }

    static void Describe(gh::TypeBuilder<Canvas_popupSisUI>& t);

private:
    void Grant();

    bool closed_ = false;
};
