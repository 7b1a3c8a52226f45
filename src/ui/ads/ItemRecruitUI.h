#pragma once
// ItemRecruitUI: one card of the staff market: a boost bought once, for diamonds or a rewarded
// video (free under the recruit ad-free privilege). A purchase saves the boost under its kind
// (replacing a running one), tells the stations, entrances or walkers on the bus and, for a
// timed boost, starts the kind's countdown icon.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/RecuitData.h"
#include "src/state/RecruitDomain.h"
#include "src/ui/ads/RewardAdK.h"

class ItemRecruitUI : public gh::Component, public RewardAdK {
public:
    static constexpr std::int32_t kPlaceBase = 200;

    gh::Ref<gh::Text> txtTitle, txtDes, txtDes2, txtCost, txtBtnDes;
    gh::Ref<gh::Image> imgIcon, imgIconBg;
    gh::Ref<gh::Button> btnBuyDiamond, btnBuyAD;
    gh::Ref<gh::SceneObject> canBuyBtnObj, buyDoneBtnObj;
    std::shared_ptr<RecuitData> dataC;
    std::optional<RecruitDomain> dataSave;  // empty until bought
    std::string path1 = "ui/招聘市场icon/";
    std::string yanSePic, imggray, imgBgGray;  // loaded pictures (empty when missing)
    gh::Color originColor = gh::Color::white();

    ItemRecruitUI() : RewardAdK({"boost_manager_item", kPlaceBase, 2}) {}

    // The bus keys told when a boost of that kind is bought, in order.
    static std::vector<std::string> KeysOf(std::int32_t itemType);

    void Start() override;
    void Update() override;

    void UpdateUI(std::shared_ptr<RecuitData> row);
    void UpdateUI();
    void BuyItem();
    void CanBuy(bool can);
    float GetShopEffectForRecruit() const;
    float GetShopEffectForRecruit2() const;
    void Btn_DiamondBuy_Click();
    void Btn_BuyAD_Click();
    void CheckMoneyEnough();
    void CheckADCanWatch();
    void CheckADBtnCanClickForFree();

    void WatchSuccess(int plf) override;
    void WatchFailed(int opt, int errorCode, int plf) override;

    static void Describe(gh::TypeBuilder<ItemRecruitUI>& t);

private:
    void FillTexts(bool withPrice);
    std::string Picture(const std::string& name) const;
};
