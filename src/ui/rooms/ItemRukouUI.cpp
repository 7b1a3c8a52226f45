/*
 * Keeps an entrance row in step with its saved record and handles its two purchases. UpdateUI
 * gives the row its entrance number; Refill then finds the record and building row, writes the
 * derived flow and queue length into the record, and fills the labels and buttons. Each frame
 * Update redraws the queue bar, tints the buttons by the coins held and checks for the top level.
 * Both click handlers take the coins first, change the record, call Refill, and then refresh the
 * screen's header and send messages. The number must be bound before Start, which decides by it
 * whether the tutorial finger stays.
 */
#include "src/ui/rooms/ItemRukouUI.h"

#include <algorithm>

#include "src/data/ConfigManager.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxNumber.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"
#include "src/ui/rooms/Canvas_RuKouUI.h"
#include "src/ui/rooms/ScreenBits.h"

using namespace screen_bits;

// Searches the save by number on each call. The pointer is for immediate use only: an entrance
// appended to the list may move the records.
ItemRukouDomain* ItemRukouUI::data1() const {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return nullptr;
    for (ItemRukouDomain& r : hub->saveDomain->rukouList)
        if (r.idK == idK) return &r;
    return nullptr;
}

// The started_ flag keeps a second call from adding the listeners again, which would make one
// click buy twice.
void ItemRukouUI::Start() {
    if (started_) return;
    started_ = true;
    if (gh::Button* b = btnBuy.Get()) b->onClick.AddListener(this, [this] { Btn_Buy_Click(); });
    if (gh::Button* b = btnUpgrade.Get()) b->onClick.AddListener(this, [this] { Btn_Upgrade_Click(); });
    DealGuidFingerPoint();
    CheckIsUpgradeOver();
}

// A row still unbound has idK 0 and would lose its finger too, even if it later became entrance 1.
void ItemRukouUI::DealGuidFingerPoint() {
    if (idK == 1) return;
    if (gh::Transform* finger = transform()->Find("FingerPointObj")) gh::Object::Destroy(finger->gameObject());
}

// The flow is looked up by level and by 300 plus the entrance number, so entrance 2 asks for 302.
// Without a game state or a record it is 0.
std::int32_t ItemRukouUI::GetRukouXiaoLv() const {
    GlobalData* hub = GlobalData::Instance;
    const ItemRukouDomain* r = data1();
    if (!hub || !r) return 0;
    return EconomyMath::ToInt32(hub->RuKouPassThroughPerMin(static_cast<float>(r->lv), 300 + r->idK),
                                "ItemRukouUI.GetRukouXiaoLv");
}

// Without a record or building row the price is Unaffordable, so callers can print and compare it
// with no special case.
gh::BigInt ItemRukouUI::BuyPrice() const {
    const ItemRukouDomain* r = data1();
    if (!dataC || !r) return EconomyMath::Unaffordable();
    return RuleManager::GetRuKouBuyCost(dataC.get(), r->lv);
}

gh::BigInt ItemRukouUI::UpgradePrice() const {
    const ItemRukouDomain* r = data1();
    if (!dataC || !r) return EconomyMath::Unaffordable();
    return RuleManager::GetRuKouUpgradeCost(dataC.get(), r->lv);
}

// Only the number is taken from the record; Refill looks the record up again in the save, so a
// copy passed here would not be written to.
void ItemRukouUI::UpdateUI(const ItemRukouDomain& record) {
    idK = record.idK;
    Refill();
}

// Safe to repeat after each purchase, since all it writes is worked out again from the record's
// level and flags. The building row must be loaded before the prices are read, because both prices
// depend on dataC.
void ItemRukouUI::Refill() {
    ItemRukouDomain* r = data1();
    if (!r) {
        gh::Log::Warning("ItemRukouUI: entrance " + std::to_string(idK) + " has no record; the row stays empty");
        return;
    }
    r->time = GetRukouXiaoLv();
    dataC = ConfigManager::Instance().GetJianZhuConfig("入口" + std::to_string(idK));
    if (!dataC) gh::Log::Warning("ItemRukouUI: no building row 入口" + std::to_string(idK) + "; entrance " +
                                 std::to_string(idK) + " cannot be bought or raised");
    SetText(txtLevel, std::to_string(r->lv));
    // The queue length follows the level when the building row is found; otherwise the number
    // already in the record is kept and shown.
    if (dataC) r->lineNum = RuleManager::GetRuKouLineNumMax(dataC.get(), r->lv);
    SetText(txtWaitNum, std::to_string(r->lineNum));
    SetText(txtEnterNum, std::to_string(r->idK));
    SetText(txtWaitNumTime, std::to_string(r->time) + "/" + Localized(LocalEnum::DataGettxtMoney2));
    SetText(txtBtnBuyMoney, Oxbow::OxNumber::serializeNumber(BuyPrice()));
    SetText(txtBtnUpgradeMoney, Oxbow::OxNumber::serializeNumber(UpgradePrice()));
    SetShown(btnBuy, r->isSHowBtnBuy);
    SetShown(btnUpgrade, r->isSHowBtnUpgrade);
}

// The result -1 means there is no counter to read, which differs from 0, an empty queue.
std::int32_t ItemRukouUI::GetNowNumLine() const {
    const GlobalData* hub = GlobalData::Instance;
    if (!hub) return -1;
    switch (idK) {
        case 1: return hub->UsedEntrance1;
        case 2: return hub->UsedEntrance2;
        case 3: return hub->UsedEntrance3;
        case 4: return hub->UsedEntrance4;
        case 5: return hub->UsedEntrance5;
        default: return -1;
    }
}

// Draws the live queue as a share of the places at the current level. With 5 places, 1 visitor
// gives 0.2 and green, 2 give 0.4 and already yellow, and 4 give 0.8 and red, since both limits
// belong to the higher colour. An entrance without a counter leaves the bar as it was.
void ItemRukouUI::SetSliderForRuKou() {
    const std::int32_t n = GetNowNumLine();
    if (n == -1) return;
    gh::Slider* s = slider1.Get();
    if (!s) return;
    const ItemRukouDomain* r = data1();
    // No row or a queue of no places: an empty bar.
    const std::int32_t places = dataC && r ? RuleManager::GetRuKouLineNumMax(dataC.get(), r->lv) : 0;
    const float fill = places > 0 ? static_cast<float>(n) / static_cast<float>(places) : 0.0f;
    s->SetValue(fill);
    if (gh::Image* image = sliderImg.Get()) image->color = fill < 0.4f ? green : fill < 0.8f ? yellow : red;
}

void ItemRukouUI::CheckMoneyEnough() {
    GlobalData* hub = GlobalData::Instance;
    if (!hub) return;
    const gh::BigInt coins = hub->GetMoneyInt();
    Tint(btnBuy, coins >= BuyPrice());
    Tint(btnUpgrade, coins >= UpgradePrice());
}

// A row counts as finished at its top level, and also when it has no building row, as nothing can
// then be raised. With maxLV 10, level 9 hides the done mark and level 10 shows it.
void ItemRukouUI::CheckIsUpgradeOver() {
    const ItemRukouDomain* r = data1();
    if (!r) return;
    if (dataC && r->lv < dataC->maxLV) {
        SetShown(objBtnDoneUp, false);
    } else {
        SetShown(objBtnDoneUp, true);
        Disable(btnUpgrade);
    }
}

// The top-level check comes after the money tint so that, on a finished row, disabling the upgrade
// button has the last word.
void ItemRukouUI::Update() {
    SetSliderForRuKou();
    CheckMoneyEnough();
    CheckIsUpgradeOver();
}

void ItemRukouUI::Btn_Buy_Click() {
    GlobalData* hub = GlobalData::Instance;
    ItemRukouDomain* r = data1();
    if (!hub || !r || !dataC) return;
    // An entrance is bought once.
    if (!r->isSHowBtnBuy) {
        gh::Log::Warning("ItemRukouUI: entrance " + std::to_string(idK) + " is bought already");
        return;
    }
    // A refused payment returns before any message is sent or flag changed, so the entrance stays
    // for sale.
    if (!hub->MinusMoneyK(BuyPrice())) return;
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::CreateNewEntrance, "Entrance");
    r->isSHowBtnBuy = false;
    r->isSHowBtnUpgrade = true;
    SetShown(btnBuy, false);
    Refill();
    Canvas_RuKouUI* screen = Canvas_RuKouUI::Instance;
    if (screen) screen->UpdateUI();
    // CanCreateNewEnter may append to the record list, so r must not be used from here on; the
    // number is held in id instead. With a maximum of 5, buying entrance 4 lists another one and
    // buying entrance 5 does not.
    const std::int32_t id = idK;
    if (screen && id < ConfigManager::Instance().rukouNumMax) screen->CanCreateNewEnter();
    if (EffectsManager* fx = EffectsManager::Instance)
        if (gh::RectTransform* rect = RectOf(btnBuy.Get())) fx->ShowUIStarEffect(rect, true);
    Oxbow::OxMessageT::Instance().SendMessage("UpdateQueueNum30" + std::to_string(id), "");
}

// The level is tested before the payment, so a finished entrance costs nothing when clicked.
// UpgradePrice must be read before lv rises, as it prices the step from the current level.
void ItemRukouUI::Btn_Upgrade_Click() {
    GlobalData* hub = GlobalData::Instance;
    ItemRukouDomain* r = data1();
    if (!hub || !r || !dataC) return;
    if (r->lv >= dataC->maxLV) return;
    if (!hub->MinusMoneyK(UpgradePrice())) {
        CheckIsUpgradeOver();
        return;
    }
    r->lv += 1;
    Refill();
    Canvas_RuKouUI* screen = Canvas_RuKouUI::Instance;
    if (screen) screen->UpdateUI();
    // The entrance number completes both keys: entrance 2 sends "UpdateProgressTime302" and
    // "UpdateQueueNum302". Listeners must use the same spelling.
    Oxbow::OxMessageT::Instance().SendMessage("UpdateProgressTime30" + std::to_string(idK), "");
    Oxbow::OxMessageT::Instance().SendMessage("UpdateQueueNum30" + std::to_string(idK), "");
    if (EffectsManager* fx = EffectsManager::Instance) {
        if (gh::RectTransform* rect = RectOf(btnUpgrade.Get())) fx->ShowUIStarEffect(rect, true);
        if (screen)
            if (gh::RectTransform* rect = RectOf(screen->imgRectPropertyEF.Get())) fx->ShowUICirlceEffect(rect);
    }
    // Checked again at once, so the purchase that reaches the top level shows the done mark
    // without waiting for the next frame.
    CheckIsUpgradeOver();
}

void ItemRukouUI::Describe(gh::TypeBuilder<ItemRukouUI>& t) {
    t.Field("slider1", &ItemRukouUI::slider1)
        .Field("sliderImg", &ItemRukouUI::sliderImg)
        .Field("green", &ItemRukouUI::green)
        .Field("yellow", &ItemRukouUI::yellow)
        .Field("red", &ItemRukouUI::red)
        .Field("btnBuy", &ItemRukouUI::btnBuy)
        .Field("btnUpgrade", &ItemRukouUI::btnUpgrade)
        .Field("txtLevel", &ItemRukouUI::txtLevel)
        .Field("txtWaitNum", &ItemRukouUI::txtWaitNum)
        .Field("txtEnterNum", &ItemRukouUI::txtEnterNum)
        .Field("txtWaitNumTime", &ItemRukouUI::txtWaitNumTime)
        .Field("txtBtnBuyMoney", &ItemRukouUI::txtBtnBuyMoney)
        .Field("txtBtnUpgradeMoney", &ItemRukouUI::txtBtnUpgradeMoney)
        .Field("objBtnDoneUp", &ItemRukouUI::objBtnDoneUp)
        .Method("Btn_Buy_Click", &ItemRukouUI::Btn_Buy_Click)
        .Method("Btn_Upgrade_Click", &ItemRukouUI::Btn_Upgrade_Click)
        .Method("DealGuidFingerPoint", &ItemRukouUI::DealGuidFingerPoint);
}
