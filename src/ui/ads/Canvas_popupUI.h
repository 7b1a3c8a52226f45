#pragma once
// Canvas_popupUI: the offer pop-up of the home screen's offer buttons and the world props:
// diamonds (ad1, row 1) or coins (ad2 row 3, ad3 row 4) for a rewarded video, free under the
// pop-up ad-free privilege. The reward is fixed when the offer is filled, and the amount shown is
// the amount paid on every path; a server value of 0 (no answer yet) counts as none. Paying or
// declining hides the offer's home button and world prop; the first of them locks the buttons
// until the pop-up is shown again. Before a video and on a decline the server is told, and its
// answer sets the offer's cooldown.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/BigInt.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/PopupData.h"
#include "src/services/ClickItemManager.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/ads/RewardAdK.h"

class Canvas_popupUI : public gh::Component, public EnableDisableK, public RewardAdK, public PopupOfferScreen {
public:
    static inline Canvas_popupUI* InstanceK = nullptr;

    gh::Ref<gh::Text> txtTitle, txtDes, txtmoney, txtBrnAD;
    gh::Ref<gh::Image> imgTouXiang, imgtxtCoin;
    gh::Ref<gh::Button> btnNo, btnAD, btnCLose;
    gh::Ref<gh::Image> imgBtnClose;
    std::shared_ptr<PopupData> dataC;
    gh::BigInt awardCoin;        // the coin reward of ad2 and ad3
    std::int32_t addDiaNum = 0;  // the diamond reward of ad1

    Canvas_popupUI() : RewardAdK(PlaceOf(0)) {}

    // The video position, report place and ad-free mode of a row ID.
    static RewardAdPlace PlaceOf(std::int32_t id);
    // The offer buttons' hooks: the value request and InitInfo of the live pop-up.
    static void InstallOfferHooks();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitInfo(const std::string& key) override;
    void UpdateUI();
    void GetPic(gh::Image* image, const std::string& name);
    void HidePanel();
    void Btn_AD_Click();
    void Btn_No_CLick();
    void CheckADCanWatch();
    void CheckADBtnCanClickForFree();
    void GetADCDTimeForAD1(float seconds);
    void GetADCDTimeForAD2(float seconds);
    void GetADCDTimeForAD3(float seconds);

    void WatchSuccess(int plf) override;
    void WatchFailed(int opt, int errorCode, int plf) override;
    void EnableK() override;
    void DisableK() override {}

    bool paid() const { return paid_; }

    static void Describe(gh::TypeBuilder<Canvas_popupUI>& t);

private:
    std::int32_t Id() const { return dataC ? dataC->ID : 0; }
    bool Locked() const;
    void Pay();
    void PostCooldown(std::int32_t type);
    static void StoreCooldown(std::int32_t loc, float seconds);

    bool paid_ = false;
};
