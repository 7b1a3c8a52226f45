#pragma once
// ItemShopUI: one shop row. Each purchase, for diamonds or for a rewarded video (free under the
// shop ad-free privilege), raises the boost's saved level by the row's step and tells the row's
// station; past the row's maximum the buttons give way to a MAX sign.

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/ShopData.h"
#include "src/state/ItemShopDomain.h"
#include "src/ui/ads/RewardAdK.h"

class ItemShopUI : public gh::Component, public RewardAdK {
public:
    static constexpr std::int32_t kPlaceBase = 100;

    gh::Ref<gh::Text> txtTitle, txtDes, txtDes2, txtBtnDia, txtCost;
    gh::Ref<gh::Image> imgIcon;
    gh::Ref<gh::Button> btnBuyDiamond, btnBuyWatch;
    gh::Ref<gh::SceneObject> btnMAX, maxHideObj;
    std::shared_ptr<ShopData> dataC;
    gh::Color originColor = gh::Color::white();
    gh::Color costTxtColor = gh::Color::white();

    ItemShopUI() : RewardAdK({"boost_shopbuff", kPlaceBase, 1}) {}

    void Start() override;
    void Update() override;

    // The saved record of the row (made by UpdateUI); nullptr before.
    ItemShopDomain* dataSave() const;
    std::int32_t Price() const;

    void UpdateUI(std::shared_ptr<ShopData> row);
    void Btn_DiamondBuy_Click();
    void Btn_WatchBuy_Click();
    void CheckMoneyEnough();
    void CheckIsUpgradeOver();
    void CheckADCanWatch();
    void CheckADBtnCanClickForFree();

    void WatchSuccess(int plf) override;
    void WatchFailed(int opt, int errorCode, int plf) override;

    static void Describe(gh::TypeBuilder<ItemShopUI>& t);

private:
    void Buy();
};
