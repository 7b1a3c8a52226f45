#pragma once
// ItemRukouUI: one entrance's row on the entrance screen. An entrance is bought once for coins
// (which opens it in the world and lists the next one) and then raised level by level up to its
// row's top; the row shows its level, queue length, visitors per minute, both prices and a queue
// bar coloured by how full the live queue is. The row keeps its entrance number and finds the
// record in the map's save each time (the list grows while rows exist).

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/BigInt.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/data/JianZhuData.h"
#include "src/state/ItemRukouDomain.h"

class ItemRukouUI : public gh::Component {
public:
    gh::Ref<gh::Slider> slider1;    // queue fill
    gh::Ref<gh::Image> sliderImg;   // its fill image
    gh::Color green{0.3f, 0.8f, 0.35f, 1.0f}, yellow{0.95f, 0.8f, 0.2f, 1.0f}, red{0.9f, 0.25f, 0.2f, 1.0f};
    gh::Ref<gh::Button> btnBuy, btnUpgrade;
    gh::Ref<gh::Text> txtLevel, txtWaitNum, txtEnterNum, txtWaitNumTime, txtBtnBuyMoney, txtBtnUpgradeMoney;
    gh::Ref<gh::SceneObject> objBtnDoneUp;
    std::shared_ptr<JianZhuData> dataC;
    std::int32_t idK = 0;  // the entrance this row shows

    void Start() override;
    void Update() override;

    // The row's record in the map's list; nullptr when there is none.
    ItemRukouDomain* data1() const;

    // Binds the row to a record and fills it.
    void UpdateUI(const ItemRukouDomain& record);
    void SetSliderForRuKou();
    void CheckMoneyEnough();
    void CheckIsUpgradeOver();
    // The live queue of the entrance; -1 for a number outside 1-5.
    std::int32_t GetNowNumLine() const;
    // Visitors per minute at the record's level, with the entrances' recruit boost.
    std::int32_t GetRukouXiaoLv() const;
    // Removes the tutorial finger unless this is entrance 1.
    void DealGuidFingerPoint();
    void Btn_Buy_Click();
    void Btn_Upgrade_Click();

    gh::BigInt BuyPrice() const;
    gh::BigInt UpgradePrice() const;

    static void Describe(gh::TypeBuilder<ItemRukouUI>& t);

private:
    void Refill();
    bool started_ = false;
};
