/*
 * Sells one shop row's boost step by step: every way of paying ends in Buy, which raises the level
 * held in the shared save, redraws the row and messages its station. UpdateUI has to run first,
 * because it sets the row and creates its saved record; until then clicks do nothing. Each frame
 * Update takes the ad-free cooldown from the shop screen and works out both buttons and the MAX
 * sign afresh, so a changed balance or level shows without any event.
 */
#include "src/ui/ads/ItemShopUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/data/OxLocalization.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxResource.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"
#include "src/ui/QorvExtension.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/ads/Canvas_shopUI.h"
#include "src/ui/ads/ShopTexts.h"

void ItemShopUI::Start() {
    // The authored colours are kept here because CheckMoneyEnough overwrites them with white while
    // the price is out of reach and needs them to restore the texts.
    if (gh::Text* t = txtBtnDia.Get()) originColor = t->color;
    if (gh::Text* t = txtCost.Get()) costTxtColor = t->color;
    if (gh::Button* b = btnBuyDiamond.Get()) b->onClick.AddListener(this, [this] { Btn_DiamondBuy_Click(); });
    if (gh::Button* b = btnBuyWatch.Get()) b->onClick.AddListener(this, [this] { Btn_WatchBuy_Click(); });
    if (Canvas_shopUI* shop = Canvas_shopUI::InstanceK) {
        TakeFreeInterval(shop->intervalTime, shop->freeInForce);
        // The timer starts full so that the first free click need not wait: with a cooldown of 3
        // seconds it begins at 3 and already passes the test in RefreshFreeButton.
        timerFree = intervalTime;
    }
}

void ItemShopUI::Update() {
    // The row holds only a copy of the screen's cooldown, so without this a later change on the
    // screen would never reach it.
    if (Canvas_shopUI* shop = Canvas_shopUI::InstanceK) TakeFreeInterval(shop->intervalTime, shop->freeInForce);
    if (AdFreeMode())
        CheckADBtnCanClickForFree();
    else
        CheckADCanWatch();
    CheckMoneyEnough();
    CheckIsUpgradeOver();
}

// Returns a pointer into the save's own map, so a write through it changes the save. It is looked
// up again on each call and is null when the row, the game state or the record is missing.
ItemShopDomain* ItemShopUI::dataSave() const {
    GlobalData* hub = GlobalData::Instance;
    if (!dataC || !hub || !hub->saveDomain || !hub->saveDomain->shopDict) return nullptr;
    auto it = hub->saveDomain->shopDict->find(dataC->ID);
    return it == hub->saveDomain->shopDict->end() ? nullptr : &it->second;
}

// A row without a record is priced from an empty one. Callers test dataC first, since a null row
// would be passed straight on.
std::int32_t ItemShopUI::Price() const {
    const ItemShopDomain* saved = dataSave();
    return saved ? RuleManager::GetShopCostByDia(dataC.get(), *saved) : RuleManager::GetShopCostByDia(dataC.get(), {});
}

void ItemShopUI::UpdateUI(std::shared_ptr<ShopData> row) {
    dataC = std::move(row);
    if (!dataC) return;
    // Each row reports under its own place: ID 3 gives 100 + 3 = 103.
    SetPlace({"boost_shopbuff", kPlaceBase + dataC->ID, 1});
    GlobalData* hub = GlobalData::Instance;
    // A record is added only when none exists, so redrawing a row after a purchase keeps its
    // level.
    if (hub && hub->saveDomain && hub->saveDomain->shopDict && !dataSave()) {
        ItemShopDomain fresh;
        fresh.idK = dataC->ID;
        fresh.piPei = dataC->PiPei;
        fresh.lv = 0.0f;
        hub->saveDomain->shopDict->emplace(dataC->ID, fresh);
    }
    const Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    if (gh::Text* t = txtTitle.Get()) t->SetText(texts.GetRightLanguage(dataC->NameKey));
    if (gh::Text* t = txtDes.Get()) t->SetText(texts.GetRightLanguage(dataC->Deskey));
    const ItemShopDomain* saved = dataSave();
    if (gh::Text* t = txtDes2.Get()) t->SetText(GlobalData::FormatP0(saved ? saved->lv : 0.0f));
    if (gh::Text* t = txtCost.Get()) t->SetText(std::to_string(Price()));
    if (std::optional<std::string> s = Oxbow::OxResource::Instance().LoadSprite("ui/商店icon/" + std::to_string(dataC->ID)))
        if (gh::Image* i = imgIcon.Get()) i->sprite = *s;
}

// Grants one step and takes no payment; the caller has settled that. A level of 0.2 with an effect
// of 0.1 becomes 0.3.
void ItemShopUI::Buy() {
    ItemShopDomain* saved = dataSave();
    if (!saved) {
        gh::Log::Warning("ItemShopUI: no saved record of the row; nothing bought");
        return;
    }
    saved->lv += dataC->effect;
    // The redraw follows the raise, so the percentage and the next price are read from the new
    // level.
    UpdateUI(dataC);
    // The station is found by its Chinese name, so the display language must not matter here. Its
    // number becomes part of the key: station 4 listens to "UpdateProgressTime4".
    const std::int32_t station = QorvExtension::GetGongXuNumBgString(ChineseTextOf(dataC->Deskey));
    Oxbow::OxMessageT::Instance().SendMessage("UpdateProgressTime" + std::to_string(station), "");
}

void ItemShopUI::Btn_DiamondBuy_Click() {
    GlobalData* hub = GlobalData::Instance;
    if (!dataC || !hub || videoPending() || AnyVideoPending()) return;
    if (EffectsManager* fx = EffectsManager::Instance)
        if (gh::Button* b = btnBuyDiamond.Get()) fx->ShowUIStarEffect(b->gameObject()->GetComponent<gh::RectTransform>(), true);
    // The diamonds must be taken before the grant; a refusal leaves the level as it was.
    if (!hub->MinusDiamondK(Price())) return;
    Buy();
}

void ItemShopUI::Btn_WatchBuy_Click() {
    if (!dataC) return;
    // Only PayNow grants here. After Showing the grant waits for WatchSuccess, and granting in
    // both places would pay twice.
    if (ClickAd() == AdClick::PayNow) Buy();
}

void ItemShopUI::CheckMoneyEnough() {
    GlobalData* hub = GlobalData::Instance;
    // A balance equal to the price is enough: 50 diamonds buy a step costing 50, 49 do not.
    // Without a row or game state the button is disabled.
    const bool enough = dataC && hub && hub->GetDiamond() >= Price();
    UIManagerK* ui = UIManagerK::Existing();
    const gh::Color white = gh::Color::white();
    if (gh::Text* t = txtCost.Get()) t->color = enough ? costTxtColor : white;
    if (gh::Text* t = txtBtnDia.Get()) t->color = enough ? originColor : white;
    if (gh::Button* b = btnBuyDiamond.Get()) {
        b->interactable = enough;
        if (auto* image = b->gameObject()->GetComponent<gh::Image>(); image && ui)
            image->color = enough ? ui->purple : ui->gray;
    }
}

void ItemShopUI::CheckIsUpgradeOver() {
    const ItemShopDomain* saved = dataSave();
    if (!dataC || !saved) return;
    // The comparison is strict, so a level exactly at effectMax still shows the buy buttons. The
    // two objects are switched oppositely and never show together.
    const bool over = saved->lv > dataC->effectMax;
    if (gh::SceneObject* o = maxHideObj.Get()) o->SetActive(!over);
    if (gh::SceneObject* o = btnMAX.Get()) o->SetActive(over);
}

void ItemShopUI::CheckADCanWatch() {
    RefreshVideoButton(btnBuyWatch.Get());
}

void ItemShopUI::CheckADBtnCanClickForFree() {
    RefreshFreeButton(btnBuyWatch.Get(), gh::Time::deltaTime());
}

void ItemShopUI::WatchSuccess(int /*plf*/) {
    // The pending mark is cleared before the row is tested, so later clicks are accepted even when
    // there is no row to grant.
    VideoAnswered();
    if (!dataC) return;
    Buy();
    ReportSuccess();
}

void ItemShopUI::WatchFailed(int opt, int errorCode, int plf) {
    VideoAnswered();
    ReportFailed(opt, errorCode, plf);
}

void ItemShopUI::Describe(gh::TypeBuilder<ItemShopUI>& t) {
    t.Field("txtTitle", &ItemShopUI::txtTitle)
        .Field("txtDes", &ItemShopUI::txtDes)
        .Field("txtDes2", &ItemShopUI::txtDes2)
        .Field("txtBtnDia", &ItemShopUI::txtBtnDia)
        .Field("txtCost", &ItemShopUI::txtCost)
        .Field("imgIcon", &ItemShopUI::imgIcon)
        .Field("btnBuyDiamond", &ItemShopUI::btnBuyDiamond)
        .Field("btnBuyWatch", &ItemShopUI::btnBuyWatch)
        .Field("btnMAX", &ItemShopUI::btnMAX)
        .Field("maxHideObj", &ItemShopUI::maxHideObj)
        .Method("Btn_DiamondBuy_Click", &ItemShopUI::Btn_DiamondBuy_Click)
        .Method("Btn_WatchBuy_Click", &ItemShopUI::Btn_WatchBuy_Click)
        .Method("CheckMoneyEnough", &ItemShopUI::CheckMoneyEnough)
        .Method("CheckIsUpgradeOver", &ItemShopUI::CheckIsUpgradeOver);
}
