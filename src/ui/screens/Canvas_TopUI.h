#pragma once
// Canvas_TopUI: the bar that stays over the factory with the current map's coins and diamonds.
// Each figure rolls over 0.5 s from the value it last settled on to the balance of the moment
// (held still while a reward burst flies towards it); the bar also counts down the
// unlimited-coins privilege, giving the real balance back when it ends, and starts the first
// map's second-station and map-purchase tutorial phases once the coins reach their thresholds.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/BigInt.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Text.h"
#include "src/factory/effects/BoomAwardType.h"
#include "src/services/PrivilegeManager.h"

class Canvas_TopUI : public gh::Component, public BoomFigureHold, public PrivilegeCountdowns {
public:
    static inline Canvas_TopUI* InstanceK = nullptr;

    gh::Ref<gh::Text> txtCoin1;
    gh::Ref<gh::Text> txtDiamond1;
    bool isCanShowCoin = true;
    bool isCanShowDiamond = true;
    gh::BigInt showCoinNum;
    std::int32_t showDiaNum = 0;
    float _showMoneyTimer = 0.0f;
    float _showDiamondTimer = 0.0f;
    float infinityCoinCDTimer = 0.0f;
    std::int32_t allsec = 0;  // seconds left of unlimited coins
    bool canCallGuid2 = true;
    bool canCallGuid3 = true;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void ShowWithBg(bool show);
    // A reward burst freezes a figure while it flies and lets it roll once it has landed.
    void SetCanShowCoin(bool canShow) override { isCanShowCoin = canShow; }
    void SetCanShowDiamond(bool canShow) override { isCanShowDiamond = canShow; }
    // The redeem client's unlimited-coins grant; the seconds are kept in the map's record too, so
    // a restart goes on counting from there.
    void SetInfinitySeconds(std::int32_t seconds) override;
    // The no-advertisement countdowns belong to the privilege strip, not to the bar.
    // Passed to the privilege icons (Canvas_PrivilegeCDUI).
    void ShowPlaceCountdown(PrivilegeType place, std::int32_t seconds) override;
    void EndAllPlaceCountdowns() override;
    void StartInfinityCD(std::int32_t allSec);
    void DoGuid23();
    void GuidBuildMachine();
    void GuidBuyScene();

    static void Describe(gh::TypeBuilder<Canvas_TopUI>& t);

private:
    void RollCoins(float dt);
    void RollDiamonds(float dt);
    void CountDownInfinity(float dt);
    void ShowCoins(const gh::BigInt& coins);
    void ShowDiamonds(std::int32_t diamonds);
};
