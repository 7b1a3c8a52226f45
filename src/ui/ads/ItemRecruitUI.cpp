/*
 * Shows one recruit card, sells it once and turns it into a running boost. UpdateUI with a row
 * binds the card; a diamond purchase, an ad-free click and a successful video then all lead to
 * BuyItem. BuyItem writes the boost to the save, sends the messages of its kind and starts a
 * countdown icon for a timed one. dataSave, set there, marks the card as sold and blocks further
 * purchases. Update takes the ad-free interval from the market screen and refreshes both buttons.
 */
#include "src/ui/ads/ItemRecruitUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxLocalization.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxResource.h"
#include "src/state/GlobalData.h"
#include "src/ui/Canvas_FlowIcon.h"
#include "src/ui/QorvExtension.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/ads/Canvas_recruitUI.h"

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// Gives the messages BuyItem sends for a boost kind. The two entrance kinds need one per entrance:
// Enter yields UpdateProgressTime301 to UpdateProgressTime305. An unlisted kind yields an empty
// list, and nothing is sent.
std::vector<std::string> ItemRecruitUI::KeysOf(std::int32_t itemType) {
    const std::vector<std::string> entrances = {"301", "302", "303", "304", "305"};
    std::vector<std::string> keys;
    switch (static_cast<RecruitItemTypeEnum>(itemType)) {
        case RecruitItemTypeEnum::Move:
        case RecruitItemTypeEnum::Sale: keys.push_back("UpdateNPCSpeed"); break;
        case RecruitItemTypeEnum::JiaGong: keys.push_back("UpdateProgressTime11"); break;
        case RecruitItemTypeEnum::Enter:
            for (const auto& e : entrances) keys.push_back("UpdateProgressTime" + e);
            break;
        case RecruitItemTypeEnum::TmpWorker: keys.push_back("UpdateTempWorkerCount"); break;
        case RecruitItemTypeEnum::InstanceEnter:
            for (const auto& e : entrances) keys.push_back("DoseProgressImmediately" + e);
            break;
        case RecruitItemTypeEnum::InstanceJiaGong: keys.push_back("DoseProgressImmediately11"); break;
    }
    return keys;
}

void ItemRecruitUI::Start() {
    // Saved before the first Update, where CheckMoneyEnough may turn the text white; it is the
    // colour to go back to.
    if (gh::Text* t = txtBtnDes.Get()) originColor = t->color;
    if (gh::Button* b = btnBuyDiamond.Get()) b->onClick.AddListener(this, [this] { Btn_DiamondBuy_Click(); });
    if (gh::Button* b = btnBuyAD.Get()) b->onClick.AddListener(this, [this] { Btn_BuyAD_Click(); });
    if (Canvas_recruitUI* screen = Canvas_recruitUI::Instance) {
        TakeFreeInterval(screen->intervalTime, screen->cardsFreeInForce());
        timerFree = intervalTime;
    }
}

void ItemRecruitUI::Update() {
    // Read again per frame, so a privilege change the screen picks up in EnableK also reaches
    // cards that already exist.
    if (Canvas_recruitUI* screen = Canvas_recruitUI::Instance)
        TakeFreeInterval(screen->intervalTime, screen->cardsFreeInForce());
    if (AdFreeMode())
        CheckADBtnCanClickForFree();
    else
        CheckADCanWatch();
    CheckMoneyEnough();
}

// An empty result means the sprite did not load; the callers then leave the current picture in
// place.
std::string ItemRecruitUI::Picture(const std::string& name) const {
    std::optional<std::string> s = Oxbow::OxResource::Instance().LoadSprite(path1 + name);
    return s ? *s : std::string();
}

void ItemRecruitUI::FillTexts(bool withPrice) {
    if (!dataC) return;
    const Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    QorvExtension::SetTextWithSpacing(txtTitle.Get(), texts.GetRightLanguage(dataC->NameKey));
    if (gh::Text* t = txtDes.Get()) t->SetText(texts.GetRightLanguage(dataC->DesKey));
    if (withPrice)
        if (gh::Text* t = txtCost.Get()) t->SetText(std::to_string(ConfigManager::CostDiaRecruitBuy));
    std::string des2 = texts.GetRightLanguage(dataC->Des2Key);
    // The wording of DesPiPei decides the form: temporary workers (临时工) show a whole head count
    // with the shop bonus, instant boosts (瞬间) show no number, the rest show the plain effectVal.
    // With an effectVal of 3 and a shop bonus of 0.5, 4.5 is cut to "+4".
    if (Contains(dataC->DesPiPei, "临时工"))
        des2 += "+" + std::to_string(static_cast<std::int64_t>(std::trunc(GetShopEffectForRecruit())));
    else if (!Contains(dataC->DesPiPei, "瞬间"))
        des2 += "+" + GlobalData::FormatP0(dataC->effectVal);
    if (gh::Text* t = txtDes2.Get()) t->SetText(des2);

    yanSePic = Picture(dataC->pic + "-yanse");
    if (!yanSePic.empty())
        if (gh::Image* i = imgIcon.Get()) i->sprite = yanSePic;
    const std::string bg = Picture(dataC->picBg + "-yansebg");
    if (!bg.empty())
        if (gh::Image* i = imgIconBg.Get()) i->sprite = bg;
    // The grey pictures are only loaded here; CanBuy puts them on when the card is sold.
    imggray = Picture(dataC->pic + "-hui");
    imgBgGray = Picture("hui");
}

void ItemRecruitUI::UpdateUI(std::shared_ptr<RecuitData> row) {
    dataC = std::move(row);
    if (!dataC) return;
    // The row ID goes into the place number, so cards of different rows have different ad places.
    // It is set again whenever a new row is bound.
    SetPlace({"boost_manager_item", kPlaceBase + dataC->ID, 2});
    FillTexts(true);
}

void ItemRecruitUI::UpdateUI() {
    // FillTexts also puts the coloured pictures back, so a card whose diamond button is hidden is
    // left untouched.
    if (btnBuyDiamond && btnBuyDiamond->gameObject()->activeInHierarchy()) FillTexts(false);
}

float ItemRecruitUI::GetShopEffectForRecruit() const {
    GlobalData* hub = GlobalData::Instance;
    const float s = hub ? hub->GetShopHighEffectValue() : 0.0f;
    return dataC ? dataC->effectVal * (1.0f + s) : 0.0f;
}

float ItemRecruitUI::GetShopEffectForRecruit2() const {
    GlobalData* hub = GlobalData::Instance;
    const float s = hub ? hub->GetShopHighEffectValue() : 0.0f;
    return dataC ? (1.0f + s) * static_cast<float>(dataC->effectTime) : 0.0f;
}

// Selling swaps the button groups and greys the pictures. Passing true switches only the groups
// back; the coloured pictures return through FillTexts.
void ItemRecruitUI::CanBuy(bool can) {
    if (gh::SceneObject* o = canBuyBtnObj.Get()) o->SetActive(can);
    if (gh::SceneObject* o = buyDoneBtnObj.Get()) o->SetActive(!can);
    if (can) return;
    if (!imggray.empty())
        if (gh::Image* i = imgIcon.Get()) i->sprite = imggray;
    if (!imgBgGray.empty())
        if (gh::Image* i = imgIconBg.Get()) i->sprite = imgBgGray;
}

void ItemRecruitUI::BuyItem() {
    GlobalData* hub = GlobalData::Instance;
    if (!dataC || !hub || !hub->saveDomain) return;
    if (dataSave) return;  // bought already: a card sells once
    CanBuy(false);
    RecruitDomain bought;
    bought.itemType = static_cast<RecruitItemTypeEnum>(dataC->itemType);
    bought.effectType = static_cast<RecruitEffectTypeEnum>(dataC->effectType);
    // The shop bonus goes into one value only: the head count for temporary workers, the duration
    // for other boosts. Both are cut to whole numbers, the count just as FillTexts shows it.
    if (Contains(dataC->DesPiPei, "临时工")) {
        bought.effectVal = std::trunc(GetShopEffectForRecruit());
        bought.timeCD = dataC->effectTime;
    } else {
        bought.effectVal = dataC->effectVal;
        bought.timeCD = static_cast<std::int32_t>(std::trunc(GetShopEffectForRecruit2()));
    }
    bought.idK = dataC->ID;
    bought.pic = dataC->pic + "-yanse";
    dataSave = bought;
    auto& boosts = hub->saveDomain->recruitDict;
    // A kind has one running boost, and the new one replaces it along with its remaining time. The
    // erase is required, because emplace leaves an existing entry unchanged.
    boosts.erase(bought.itemType);
    boosts.emplace(bought.itemType, bought);
    // Sent after the boost is stored, so a receiver that reads recruitDict finds the new one.
    for (const std::string& key : KeysOf(dataC->itemType)) Oxbow::OxMessageT::Instance().SendMessage(key, "");
    if (bought.effectType != RecruitEffectTypeEnum::Time) return;
    ItemFlowIconUI* icon = Canvas_FlowIcon::InstanceK ? Canvas_FlowIcon::InstanceK->GetAvailableIcon(dataC->itemType)
                                                      : nullptr;
    // The boost is already in the save at this point, so a missing icon costs only the display.
    if (!icon) {
        gh::Log::Warning("ItemRecruitUI: no countdown icon for boost kind " + std::to_string(dataC->itemType) +
                         "; the boost runs without one");
        return;
    }
    if (!icon->gameObject()->activeSelf()) icon->gameObject()->SetActive(true);
    icon->UpdateUI(bought.timeCD, yanSePic, dataC->itemType);
}

void ItemRecruitUI::Btn_DiamondBuy_Click() {
    GlobalData* hub = GlobalData::Instance;
    // Refuses before the diamonds are taken: a sold card would give nothing for them, and a
    // pending video may be about to pay for this same card.
    if (!hub || dataSave || videoPending() || AnyVideoPending()) return;
    if (hub->MinusDiamondK(ConfigManager::CostDiaRecruitBuy)) BuyItem();
}

void ItemRecruitUI::Btn_BuyAD_Click() {
    if (dataSave) return;
    const AdClick click = ClickAd();
    // A click that counted switches the button off at once, without waiting for the next Update.
    if (click != AdClick::Ignored) SetLive(btnBuyAD.Get(), false);
    if (click == AdClick::PayNow) BuyItem();
}

void ItemRecruitUI::CheckMoneyEnough() {
    GlobalData* hub = GlobalData::Instance;
    const bool enough = hub && hub->GetDiamond() >= ConfigManager::CostDiaRecruitBuy;
    const gh::Color white = gh::Color::white();
    // Only the text colours and the diamond button depend on the balance; the video button is
    // refreshed separately in Update. Without game state the card counts as too expensive.
    if (gh::Text* t = txtBtnDes.Get()) t->color = enough ? originColor : white;
    if (gh::Text* t = txtCost.Get()) t->color = enough ? originColor : white;
    if (gh::Button* b = btnBuyDiamond.Get()) {
        b->interactable = enough;
        UIManagerK* ui = UIManagerK::Existing();
        if (auto* image = b->gameObject()->GetComponent<gh::Image>(); image && ui)
            image->color = enough ? ui->purple : ui->gray;
    }
}

void ItemRecruitUI::CheckADCanWatch() {
    RefreshVideoButton(btnBuyAD.Get());
}

void ItemRecruitUI::CheckADBtnCanClickForFree() {
    RefreshFreeButton(btnBuyAD.Get(), gh::Time::deltaTime());
}

void ItemRecruitUI::WatchSuccess(int /*plf*/) {
    VideoAnswered();
    // BuyItem returns early once dataSave is set, so a repeated success call cannot sell the card
    // twice.
    BuyItem();
    ReportSuccess();
}

// dataSave stays empty, so the card can still be bought with diamonds or another video.
void ItemRecruitUI::WatchFailed(int opt, int errorCode, int plf) {
    VideoAnswered();
    ReportFailed(opt, errorCode, plf);
}

void ItemRecruitUI::Describe(gh::TypeBuilder<ItemRecruitUI>& t) {
    t.Field("txtTitle", &ItemRecruitUI::txtTitle)
        .Field("txtDes", &ItemRecruitUI::txtDes)
        .Field("txtDes2", &ItemRecruitUI::txtDes2)
        .Field("txtCost", &ItemRecruitUI::txtCost)
        .Field("txtBtnDes", &ItemRecruitUI::txtBtnDes)
        .Field("imgIcon", &ItemRecruitUI::imgIcon)
        .Field("imgIconBg", &ItemRecruitUI::imgIconBg)
        .Field("btnBuyDiamond", &ItemRecruitUI::btnBuyDiamond)
        .Field("btnBuyAD", &ItemRecruitUI::btnBuyAD)
        .Field("canBuyBtnObj", &ItemRecruitUI::canBuyBtnObj)
        .Field("buyDoneBtnObj", &ItemRecruitUI::buyDoneBtnObj)
        .Method("BuyItem", &ItemRecruitUI::BuyItem)
        .Method("Btn_DiamondBuy_Click", &ItemRecruitUI::Btn_DiamondBuy_Click)
        .Method("Btn_BuyAD_Click", &ItemRecruitUI::Btn_BuyAD_Click);
}
