#pragma once
// Canvas_offlineUI: the offline-earnings screen. It offers the income of the time away three
// ways: as it is (close), three times for diamonds, or twice after a rewarded video (free while
// the pop-up ad-free privilege runs). The first payment locks every button until the screen is
// shown again, so a double tap or a tap during the video pays once. A diamond payment that is
// refused leaves the screen open; while unlimited coins run the diamond offer is off (it would
// buy nothing).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Color.h"
#include "engine/platform/BigInt.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/ads/RewardAdK.h"

class Canvas_offlineUI : public gh::Component, public EnableDisableK, public RewardAdK {
public:
    static constexpr RewardAdPlace kAdPlace{"bonus_offline", 5, 4};

    // The screen once its canvas exists; none before and once it is destroyed.
    static inline Canvas_offlineUI* Instance = nullptr;

    gh::Ref<gh::Text> txtDes, txtReward, txtBtnDia, txtCostDia;
    gh::Ref<gh::Button> btnAD, btnDiamond, btnClose;
    gh::BigInt numReward{-11};  // the plain income of the time away
    gh::Ref<gh::Image> imgBtnClose;
    gh::Color originColor = gh::Color::white();
    std::string desText;  // the last description shown

    Canvas_offlineUI() : RewardAdK(kAdPlace) {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateUI();
    void CheckMoneyEnough();
    void CheckADCanWatch();
    void CheckADBtnCanClickForFree();
    void Btn_Close_Click();
    void Btn_Diamond_Click();
    void Btn_WatchAD_Click();

    void WatchSuccess(int plf) override;
    void WatchFailed(int opt, int errorCode, int plf) override;
    void EnableK() override;
    void DisableK() override {}

    // A payment was made since the last EnableK.
    bool paid() const { return paid_; }

    // Opens the screen; when the screen manager refuses (another screen is on its way), asks
    // again every frame until it is shown, so the offer is never lost.
    static void ShowOffer();

    static void Describe(gh::TypeBuilder<Canvas_offlineUI>& t);

private:
    bool Locked() const;
    void Pay(const gh::BigInt& amount);
    void Close();

    bool started_ = false;
    bool paid_ = false;
};
