/*
 * Shows one station's upgrade record and sells it levels, production lines and software levels for
 * coins. Select is the path to a station: it sets nowShowNum, loads dataC from the record's
 * sub-stage, then redraws the texts, arrows and finished marks. A purchase checks its limit, takes
 * the coins, changes the record and redraws, and the redraw may itself move the station on to its
 * next sub-stage. Drawing also writes the sale price and production rate back into the record.
 * Update recolours the buttons from the current coins, then lets CheckIsUpgradeOver disable those
 * that have reached their limit.
 */
#include "src/ui/screens/Canvas_UpgradeUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxLocalization.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxNumber.h"
#include "src/framework/OxResource.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"
#include "src/state/RecordManager.h"
#include "src/state/RuleManager.h"
#include "src/ui/QorvExtension.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/screens/Canvas_DataGetUI.h"

namespace {

// Serves as the cap on the stored sub-stage at the first selection, as the row on which level 1000
// counts as MAX, and as the limit on how deep LevelBar and UpdateUI may call each other.
constexpr std::int32_t kLastSubStage = 15;

// Gives the effects a place to play: the rect of the object that carries the component, or null
// when the reference is empty.
template <class T>
gh::RectTransform* RectOf(const gh::Ref<T>& r) {
    T* c = r.Get();
    return c ? c->gameObject()->template GetComponent<gh::RectTransform>() : nullptr;
}

void SetShown(const gh::Ref<gh::SceneObject>& o, bool on) {
    if (gh::SceneObject* s = o.Get()) s->SetActive(on);
}

// For references to components, this switches the whole object that carries them. References to a
// SceneObject pick the plain overload above.
template <class T>
void SetShown(const gh::Ref<T>& c, bool on) {
    if (T* x = c.Get()) x->gameObject()->SetActive(on);
}

void SetText(const gh::Ref<gh::Text>& t, const std::string& s) {
    if (gh::Text* x = t.Get()) x->SetText(s);
}

// Without an existing UIManagerK the button still changes its interactable state and just keeps
// its old colour, because both colours come from the manager.
void Tint(gh::Button* b, bool live) {
    if (!b) return;
    b->interactable = live;
    if (UIManagerK* ui = UIManagerK::Existing())
        if (auto* image = b->gameObject()->GetComponent<gh::Image>()) image->color = live ? ui->red : ui->gray;
}

std::shared_ptr<UpgradeCanavsConfigData> RowOf(std::string_view name, std::int32_t idXL) {
    return ConfigManager::Instance().GetUpgradeItemData(name, idXL);
}

std::string Localized(LocalEnum key) {
    return Oxbow::OxLocalization::Instance().GetRightLanguage(key);
}

// Drops the fraction, so a price of 12.9 becomes 12. Affordability and Btn_Upgrade_Click both go
// through here, which keeps the button's colour in step with the amount charged.
gh::BigInt Truncated(float price) {
    return gh::BigInt::FromDouble(std::trunc(static_cast<double>(price)));
}

}  // namespace

// Seven digits hide float noise and trailing zeros are dropped, so 12.50 gives 12.5. From 10000000
// upwards the format changes to exponent form, 1e+07.
std::string Canvas_UpgradeUI::FloatText(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

void Canvas_UpgradeUI::Awake() {
    Instance = this;
    dataFirst.reset();
    SetShown(sliderEF, false);
}

// Clears the pointer only if it still refers to this screen, so destroying an older screen leaves
// a newer one reachable.
void Canvas_UpgradeUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The pointer leads straight into the map's upgradeDict, so changes made through it change the
// saved state. It is null without a hub, without a save, or when the key has no entry. Callers
// fetch it afresh instead of storing it.
ItemUpgradeUIDomain* Canvas_UpgradeUI::data1() const {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return nullptr;
    auto it = hub->saveDomain->upgradeDict.find(nowShowNum);
    return it == hub->saveDomain->upgradeDict.end() ? nullptr : &it->second;
}

// Guards the purchases, which need both a record and its row. The warning is logged once per
// selection, because warned_ stays set until Select clears it; otherwise repeated clicks or
// refreshes would fill the log.
bool Canvas_UpgradeUI::Ready(std::string_view what) {
    if (data1() && dataC) return true;
    if (!warned_)
        gh::Log::Warning("Canvas_UpgradeUI: station key " + std::to_string(nowShowNum) +
                         " has no record or upgrade row; " + std::string(what) + " does nothing");
    warned_ = true;
    return false;
}

void Canvas_UpgradeUI::Start() {
    EnsureStarted();
    if (gh::Button* b = btnLeft.Get()) b->onClick.AddListener(this, [this] { Btn_Left_Click(); });
    if (gh::Button* b = btnRight.Get()) b->onClick.AddListener(this, [this] { Btn_Right_Click(); });
    if (gh::Button* b = btnUpgrade.Get()) b->onClick.AddListener(this, [this] { Btn_Upgrade_Click(); });
    if (gh::Button* b = btnBuy.Get()) b->onClick.AddListener(this, [this] { Btn_Buy_Click(); });
    if (gh::Button* b = btnUpdate.Get()) b->onClick.AddListener(this, [this] { Btn_Gengxin_Click(); });
    if (gh::Button* b = btnClose.Get()) b->onClick.AddListener(this, [this] { Btn_Close_Click(); });
    CheckIsUpgradeOver();
}

// The first selection: the station last tapped, its sub-stage kept within the last row.
void Canvas_UpgradeUI::EnsureStarted() {
    if (started_) return;
    started_ = true;
    // This name stands in until a tapped station has been recorded.
    std::string name = "底盘";
    if (RecordManager* records = RecordManager::Instance; records && records->nameDLClick)
        name = *records->nameDLClick;
    std::shared_ptr<UpgradeCanavsConfigData> first = RowOf(name, 1);
    // The key must be set before data1() is called, since data1() looks up nowShowNum. An unknown
    // name falls back to key 1.
    nowShowNum = first ? first->idDL : 1;
    // A stored sub-stage of 17 becomes 15 here. This has to happen before ShowWhichMachine, which
    // loads dataC by that number.
    if (ItemUpgradeUIDomain* record = data1(); record && record->idXL > kLastSubStage) record->idXL = kLastSubStage;
    ShowWhichMachine(name);
}

// Setting started_ first keeps a later Start or Update from replacing this choice with the station
// last tapped.
void Canvas_UpgradeUI::ShowWhichMachine(const std::string& nameClick) {
    started_ = true;
    std::shared_ptr<UpgradeCanavsConfigData> first = RowOf(nameClick, 1);
    Select(first ? first->idDL : 1);
}

// The old row is dropped before the lookup, so a key without a record leaves dataC empty rather
// than showing another station's data. CheckIsUpgradeOver comes last because UpdateUI can switch
// the level widgets back on for a station that is already finished.
void Canvas_UpgradeUI::Select(std::int32_t key) {
    nowShowNum = key;
    warned_ = false;
    dataC.reset();
    if (ItemUpgradeUIDomain* record = data1()) dataC = RowOf(record->nameDL, record->idXL);
    UpdateUI();
    ShowArrows();
    CheckIsUpgradeOver();
}

// The order matters: Affordability enables each button the coins can pay for, and
// CheckIsUpgradeOver then disables those at their limit. Swapped, a rich player would see finished
// upgrades enabled again.
void Canvas_UpgradeUI::Update() {
    if (!started_) EnsureStarted();
    Affordability();
    CheckIsUpgradeOver();
}

void Canvas_UpgradeUI::UpdateUI() {
    UpdateUI(0);
}

// The depth counts how many sub-stages this refresh has already advanced; outside callers start at
// 0 through the public overload. LevelBar calls back in here with depth + 1 after moving to the
// next row.
void Canvas_UpgradeUI::UpdateUI(int depth) {
    ItemUpgradeUIDomain* record = data1();
    if (!record || !dataC) {
        Ready("the refresh");
        // Ready is called above just for its warning; its result is not needed, as the refresh
        // stops in either case.
        return;
    }
    dataFirst = RowOf(record->nameDL, 1);
    SetText(txtTitle, Localized(dataC->daleiKey));
    SetText(txtTitleItem, Localized(dataC->biaoti1key));
    SetText(txtDesItem, Localized(dataC->miaoshu1key));
    SetText(txtSJTitle, Localized(dataC->biaoti2key));
    SetText(txtSJDes, Localized(dataC->miaoshu2key));
    // These may have been hidden by a finished station shown before, so they are switched on again
    // before the MAX case decides.
    SetShown(txtGradeL, true);
    SetShown(gradeLObj, true);
    SetShown(gradeRObj, true);

    // Both conditions are needed: a level of 1000 on an earlier sub-stage takes the other branch,
    // where LevelBar can still advance the row.
    if (record->lvPart >= 1000 && dataC->idXL == kLastSubStage) {
        if (gh::Slider* s = slider1.Get()) s->SetValue(1.0f);
        SetShown(txtGradeL, false);
        SetText(txtGradeR, "MAX");
        SetShown(gradeLObj, false);
        SetShown(gradeRObj, false);
        SetText(txtMoney, "X" + GlobalData::FormatP0(dataC->value10));
    } else {
        SetText(txtGradeL, std::to_string(record->lvPart));
        SetText(txtGradeR, "LV." + std::to_string(dataC->maxLV));
        SetText(txtMoney, "X" + FloatText(RuleManager::GetUpgradeCanavsNextLevelGet(dataC.get())) + "%");
        LevelBar(depth);
        // An advanced sub-stage has redrawn the whole screen already.
        record = data1();
        if (!record || !dataC) return;
    }

    GlobalData* hub = GlobalData::Instance;
    const float bonus = hub ? hub->GetShopShouYiItem(dataC->idDL) : 0.0f;
    // The shop bonus becomes a whole number of ten-thousandths, so the price can stay in BigInt. A
    // bonus of 0.25 gives 12500, and a price of 200 becomes 200 * 12500 / 10000 = 250. Multiplying
    // before dividing keeps the fraction until the last step.
    const gh::BigInt factor(static_cast<std::int64_t>((bonus + 1.0f) * 10000.0f));
    const gh::BigInt price = RuleManager::GetUpgradeCanavsDanJian(record->lvPart, dataC.get()) * factor / gh::BigInt(10000);
    SetText(txtPrice, "+" + Oxbow::OxNumber::serializeNumber(price));
    // The record gets the full digits, while the label above shows the shortened form.
    record->priceSaleDataGet = price.ToString();
    const float speed = hub ? hub->GetShopPorgressItem(dataC->idDL) : 0.0f;
    // The cast drops the fraction: a shop bonus of 0.5 on a base rate of 45 gives 67.5, shown and
    // stored as 67.
    const auto rate = static_cast<std::int32_t>(
        (speed + 1.0f) *
        static_cast<float>(RuleManager::GetUpgradeCanavsCarMakeTime(record->lvRuanJian, dataC.get(), dataFirst.get())));
    SetText(txtCarMake, std::to_string(rate) + "/" + Localized(LocalEnum::DataGettxtMoney2));
    record->makeEfficiency = rate;
    SetText(txtJiaGongNum, std::to_string(record->liuShuiNum) + "/" + std::to_string(liuShuiNumAll));
    SetText(txtBtnUpgrade, LevelPriceText());
    SetText(txtBtnBuy, Oxbow::OxNumber::serializeNumber(
                           RuleManager::GetUpgradeCanavBuyCost(record->liuShuiNum, dataC.get(), dataFirst.get())));
    SetText(txtBtnUpdate, Oxbow::OxNumber::serializeNumber(
                              RuleManager::GetUpgradeCanavRJCost(record->lvRuanJian, dataC.get(), dataFirst.get())));
    if (gh::Image* i = imgIconTitle.Get()) {
        const std::string path = ConfigManager::Instance().pathUpgradeXL + dataC->nameDaLei + "/" + dataC->imgIcon;
        // If the sprite can't be loaded, the icon keeps the picture it had and the refresh goes
        // on.
        if (std::optional<std::string> s = Oxbow::OxResource::Instance().LoadSprite(path))
            i->sprite = *s;
        else
            gh::Log::Error("IUpgradeCanvasUI-UpdateUI-没有找见对应的图片");
    }
    // Set at the end of each completed refresh and cleared again by Btn_Close_Click.
    if (RecordManager* records = RecordManager::Instance) records->needUpdateByHand = true;
}

// The station with key 1 shows two decimals up to level 9, so 3.5 appears as 3.50. From level 10,
// and for other stations, the price is cut to a whole number and serialized. Without a record or
// row the text is empty.
std::string Canvas_UpgradeUI::LevelPriceText() const {
    const ItemUpgradeUIDomain* record = data1();
    if (!record || !dataC) return {};
    const float price = RuleManager::GetUpgradeCanavLVCost(record->lvPart, dataC.get(), dataFirst.get());
    if (record->idDL == 1 && record->lvPart <= 9) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(price));
        return buffer;
    }
    return Oxbow::OxNumber::serializeNumber(Truncated(price));
}

// Fills the bar with the progress inside the sub-stage: with minLV 10, maxLV 25 and level 16 it is
// 6 / 15 = 0.4. A full bar plays the effect and sound, raises the record's idXL and redraws with
// the next row.
void Canvas_UpgradeUI::LevelBar(int depth) {
    ItemUpgradeUIDomain* record = data1();
    if (!record || !dataC) return;
    const std::int32_t span = dataC->maxLV - dataC->minLV;
    // A sub-stage of a single level counts as complete.
    const float value = span == 0 ? 1.0f
                                  : std::clamp(static_cast<float>(record->lvPart - dataC->minLV) / static_cast<float>(span),
                                               0.0f, 1.0f);
    if (gh::Slider* s = slider1.Get()) s->SetValue(value);
    // The exact comparison is reliable, because equal numbers divide to exactly 1 and anything
    // above is clamped to 1.
    if (value != 1.0f) return;
    if (EffectsManager* fx = EffectsManager::Instance) fx->ShowUICirlceEffect(RectOf(imgIconTitle));
    if (GlobalData* hub = GlobalData::Instance)
        Oxbow::OxAudio::PlayOnShortSound(hub->dirPathSound + hub->soundBtnUpgrade, 1.0f);
    std::shared_ptr<UpgradeCanavsConfigData> next = RowOf(record->nameDL, record->idXL + 1);
    // Without a next row the bar stays full and the sub-stage is kept. The depth check ends the
    // mutual calls even if row after row counts as complete.
    if (!next || depth > kLastSubStage) return;
    record->idXL += 1;
    // dataC must move together with idXL before the redraw, or the new texts and prices would come
    // from the finished row.
    dataC = next;
    UpdateUI(depth + 1);
}

// The limit is the maxLV of the station's last row. A value of -1 there, a missing row or an empty
// dataC all give 1000.
std::int32_t Canvas_UpgradeUI::TopLevel() const {
    std::shared_ptr<UpgradeCanavsConfigData> last =
        dataC ? ConfigManager::Instance().GetUpgradeLastItemData(dataC->nameDaLei) : nullptr;
    if (!last) return 1000;
    return last->maxLV == -1 ? 1000 : last->maxLV;
}

// Having exactly the price is enough for a button to count as affordable. The coins are read once,
// so all three buttons are judged by the same balance.
void Canvas_UpgradeUI::Affordability() {
    const ItemUpgradeUIDomain* record = data1();
    GlobalData* hub = GlobalData::Instance;
    if (!record || !dataC || !hub || !hub->saveDomain) return;
    const gh::BigInt coins = hub->GetMoneyInt();
    Tint(btnUpdate.Get(), coins >= RuleManager::GetUpgradeCanavRJCost(record->lvRuanJian, dataC.get(), dataFirst.get()));
    Tint(btnBuy.Get(), coins >= RuleManager::GetUpgradeCanavBuyCost(record->liuShuiNum, dataC.get(), dataFirst.get()));
    Tint(btnUpgrade.Get(),
         coins >= Truncated(RuleManager::GetUpgradeCanavLVCost(record->lvPart, dataC.get(), dataFirst.get())));
}

// Each of the three limits is tested separately, and a mark is hidden again when the shown station
// is below it. Buttons are only ever disabled here; enabling them is left to Affordability.
void Canvas_UpgradeUI::CheckIsUpgradeOver() {
    const ItemUpgradeUIDomain* record = data1();
    if (!record || !dataC) return;
    const ConfigManager& config = ConfigManager::Instance();
    if (record->lvRuanJian >= config.ruanjianLVMax) {
        SetShown(objBtnDoneRJ, true);
        if (gh::Button* b = btnUpdate.Get()) b->interactable = false;
    } else {
        SetShown(objBtnDoneRJ, false);
    }
    if (record->liuShuiNum >= config.LiuShuiXianNumMax) {
        SetShown(objBtnDoneBuy, true);
        if (gh::Button* b = btnBuy.Get()) b->interactable = false;
    } else {
        SetShown(objBtnDoneBuy, false);
    }
    if (record->lvPart >= TopLevel()) {
        SetShown(objBtnDoneUp, true);
        // The MAX look is repeated here because the last row may end below 1000, a case that
        // UpdateUI draws as an ordinary level.
        if (gh::Slider* s = slider1.Get()) s->SetValue(1.0f);
        SetShown(txtGradeL, false);
        SetText(txtGradeR, "MAX");
        SetShown(gradeLObj, false);
        SetShown(gradeRObj, false);
        if (gh::Button* b = btnUpgrade.Get()) b->interactable = false;
    } else {
        SetShown(objBtnDoneUp, false);
    }
}

void Canvas_UpgradeUI::Btn_Gengxin_Click() {
    EnsureStarted();
    if (!Ready("the software purchase")) return;
    ItemUpgradeUIDomain* record = data1();
    GlobalData* hub = GlobalData::Instance;
    // The limit is tested before any coins are taken, so a click at the maximum costs nothing.
    if (!hub || record->lvRuanJian >= ConfigManager::Instance().ruanjianLVMax) return;
    const gh::BigInt price = RuleManager::GetUpgradeCanavRJCost(record->lvRuanJian, dataC.get(), dataFirst.get());
    // The software level rises only if MinusMoneyK reports success; otherwise the record stays as
    // it was.
    if (hub->MinusMoneyK(price)) {
        record->lvRuanJian += 1;
        UpdateUI();
        if (EffectsManager* fx = EffectsManager::Instance) {
            fx->ShowUIStarEffect(RectOf(btnUpdate), true);
            fx->ShowUICirlceEffect(RectOf(imgP3EF));
        }
        // Sent after UpdateUI, so the record already holds the new makeEfficiency when the message
        // goes out. The number in its name is derived from the station's nameDaLei.
        Oxbow::OxMessageT::Instance().SendMessage_M(
            "UpdateProgressTime" + std::to_string(QorvExtension::GetGongXuNumBgString(dataC->nameDaLei)), "");
    }
    CheckIsUpgradeOver();
}

void Canvas_UpgradeUI::Btn_Upgrade_Click() {
    EnsureStarted();
    if (!Ready("the level purchase")) return;
    ItemUpgradeUIDomain* record = data1();
    GlobalData* hub = GlobalData::Instance;
    if (!hub || record->lvPart >= TopLevel()) return;
    const gh::BigInt price = Truncated(RuleManager::GetUpgradeCanavLVCost(record->lvPart, dataC.get(), dataFirst.get()));
    if (hub->MinusMoneyK(price)) {
        // The flash is started only when it is not already showing, so quick repeated purchases
        // don't queue further hide calls. Invoke finds HideSliderEF by name, so the text must
        // follow any renaming.
        if (gh::Image* flash = sliderEF.Get(); flash && !flash->gameObject()->activeSelf()) {
            flash->gameObject()->SetActive(true);
            Invoke("HideSliderEF", 5.0f);
        }
        // Reaching the row's maxLV also advances the sub-stage, through LevelBar inside the
        // UpdateUI call that follows.
        record->lvPart += 1;
        UpdateUI();
        if (EffectsManager* fx = EffectsManager::Instance) {
            fx->ShowUIStarEffect(RectOf(btnUpgrade), true);
            fx->ShowUICirlceEffect(RectOf(imgP1EF));
        }
    }
    CheckIsUpgradeOver();
}

void Canvas_UpgradeUI::HideSliderEF() {
    SetShown(sliderEF, false);
}

void Canvas_UpgradeUI::Btn_Buy_Click() {
    EnsureStarted();
    if (!Ready("the line purchase")) return;
    ItemUpgradeUIDomain* record = data1();
    GlobalData* hub = GlobalData::Instance;
    if (!hub || record->liuShuiNum >= ConfigManager::Instance().LiuShuiXianNumMax) return;
    const gh::BigInt price = RuleManager::GetUpgradeCanavBuyCost(record->liuShuiNum, dataC.get(), dataFirst.get());
    if (hub->MinusMoneyK(price)) {
        record->liuShuiNum += 1;
        UpdateUI();
        // The message names the station by key, so buying a line for key 3 sends Machine3.
        Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::CreateNew, "Machine" + std::to_string(nowShowNum));
        if (EffectsManager* fx = EffectsManager::Instance) {
            fx->ShowUIStarEffect(RectOf(btnBuy), true);
            fx->ShowUICirlceEffect(RectOf(imgP2EF));
        }
    }
    CheckIsUpgradeOver();
}

// Relies on the station keys running from 1 to the number of records. With three stations, key 1
// shows the right arrow, key 2 both and key 3 the left one. A single station hides both arrows and
// their caption.
void Canvas_UpgradeUI::ShowArrows() {
    GlobalData* hub = GlobalData::Instance;
    const std::int32_t count = hub && hub->saveDomain ? static_cast<std::int32_t>(hub->saveDomain->upgradeDict.size()) : 0;
    SetShown(txtBtnDes, true);
    if (count <= 1) {
        SetShown(btnLeft, false);
        SetShown(btnRight, false);
        SetShown(txtBtnDes, false);
    } else if (nowShowNum <= 1) {
        SetShown(btnLeft, false);
        SetShown(btnRight, true);
    } else if (nowShowNum < count) {
        SetShown(btnLeft, true);
        SetShown(btnRight, true);
    } else {
        SetShown(btnLeft, true);
        SetShown(btnRight, false);
    }
}

void Canvas_UpgradeUI::Btn_Right_Click() {
    GlobalData* hub = GlobalData::Instance;
    const std::int32_t count = hub && hub->saveDomain ? static_cast<std::int32_t>(hub->saveDomain->upgradeDict.size()) : 0;
    // At the last station the key stays put and the same station is selected again. The outer max
    // keeps the key at 1 when there are no records and the count is 0.
    Select(std::max(1, std::min(nowShowNum + 1, count)));
}

void Canvas_UpgradeUI::Btn_Left_Click() {
    Select(std::max(nowShowNum - 1, 1));
}

void Canvas_UpgradeUI::Btn_Close_Click() {
    // Without a shown record or a statistics screen the click does nothing, so the flags below
    // keep their values.
    ItemUpgradeUIDomain* record = data1();
    Canvas_DataGetUI* stats = Canvas_DataGetUI::Instance;
    if (!record || !stats) return;
    if (RecordManager* records = RecordManager::Instance) records->needUpdateByHand = false;
    // The flag makes the statistics screen reopen once; it is cleared after that, and the record
    // is passed on in either case.
    if (stats->showUpgrade) {
        if (UIManagerK* ui = UIManagerK::Existing()) ui->Show(CanvasTypeK::DATAGET);
        stats->showUpgrade = false;
    }
    stats->Upgarde(*record);
}

// Binds names to members, so a renamed field needs its text here kept in step. The key, the two
// rows and liuShuiNumAll are not registered. UpdateUI needs the cast to choose the overload
// without a depth.
void Canvas_UpgradeUI::Describe(gh::TypeBuilder<Canvas_UpgradeUI>& t) {
    t.Field("txtTitle", &Canvas_UpgradeUI::txtTitle)
        .Field("txtTitleItem", &Canvas_UpgradeUI::txtTitleItem)
        .Field("txtDesItem", &Canvas_UpgradeUI::txtDesItem)
        .Field("txtPrice", &Canvas_UpgradeUI::txtPrice)
        .Field("txtJiaGongNum", &Canvas_UpgradeUI::txtJiaGongNum)
        .Field("txtCarMake", &Canvas_UpgradeUI::txtCarMake)
        .Field("txtGradeL", &Canvas_UpgradeUI::txtGradeL)
        .Field("txtGradeR", &Canvas_UpgradeUI::txtGradeR)
        .Field("txtMoney", &Canvas_UpgradeUI::txtMoney)
        .Field("txtSJTitle", &Canvas_UpgradeUI::txtSJTitle)
        .Field("txtSJDes", &Canvas_UpgradeUI::txtSJDes)
        .Field("txtBuyTitle", &Canvas_UpgradeUI::txtBuyTitle)
        .Field("txtBuyDes", &Canvas_UpgradeUI::txtBuyDes)
        .Field("txtGXTitle", &Canvas_UpgradeUI::txtGXTitle)
        .Field("txtGXDes", &Canvas_UpgradeUI::txtGXDes)
        .Field("txtBtnUpgrade", &Canvas_UpgradeUI::txtBtnUpgrade)
        .Field("txtBtnBuy", &Canvas_UpgradeUI::txtBtnBuy)
        .Field("txtBtnUpdate", &Canvas_UpgradeUI::txtBtnUpdate)
        .Field("txtBtnDes", &Canvas_UpgradeUI::txtBtnDes)
        .Field("gradeLObj", &Canvas_UpgradeUI::gradeLObj)
        .Field("gradeRObj", &Canvas_UpgradeUI::gradeRObj)
        .Field("objBtnDoneUp", &Canvas_UpgradeUI::objBtnDoneUp)
        .Field("objBtnDoneBuy", &Canvas_UpgradeUI::objBtnDoneBuy)
        .Field("objBtnDoneRJ", &Canvas_UpgradeUI::objBtnDoneRJ)
        .Field("imgIconTitle", &Canvas_UpgradeUI::imgIconTitle)
        .Field("imgIconBuy", &Canvas_UpgradeUI::imgIconBuy)
        .Field("imgIconSJ", &Canvas_UpgradeUI::imgIconSJ)
        .Field("imgIconGX", &Canvas_UpgradeUI::imgIconGX)
        .Field("imgP1EF", &Canvas_UpgradeUI::imgP1EF)
        .Field("imgP2EF", &Canvas_UpgradeUI::imgP2EF)
        .Field("imgP3EF", &Canvas_UpgradeUI::imgP3EF)
        .Field("sliderEF", &Canvas_UpgradeUI::sliderEF)
        .Field("slider1", &Canvas_UpgradeUI::slider1)
        .Field("btnLeft", &Canvas_UpgradeUI::btnLeft)
        .Field("btnRight", &Canvas_UpgradeUI::btnRight)
        .Field("btnUpgrade", &Canvas_UpgradeUI::btnUpgrade)
        .Field("btnBuy", &Canvas_UpgradeUI::btnBuy)
        .Field("btnUpdate", &Canvas_UpgradeUI::btnUpdate)
        .Field("btnClose", &Canvas_UpgradeUI::btnClose)
        .Method("Btn_Upgrade_Click", &Canvas_UpgradeUI::Btn_Upgrade_Click)
        .Method("Btn_Buy_Click", &Canvas_UpgradeUI::Btn_Buy_Click)
        .Method("Btn_Gengxin_Click", &Canvas_UpgradeUI::Btn_Gengxin_Click)
        .Method("Btn_Left_Click", &Canvas_UpgradeUI::Btn_Left_Click)
        .Method("Btn_Right_Click", &Canvas_UpgradeUI::Btn_Right_Click)
        .Method("Btn_Close_Click", &Canvas_UpgradeUI::Btn_Close_Click)
        .Method("HideSliderEF", &Canvas_UpgradeUI::HideSliderEF)
        .Method("UpdateUI", static_cast<void (Canvas_UpgradeUI::*)()>(&Canvas_UpgradeUI::UpdateUI));
}
