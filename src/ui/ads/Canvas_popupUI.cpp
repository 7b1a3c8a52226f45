/*
 * Presents one of three offers, a diamond one and two coin ones, chosen by a config key. InitInfo
 * loads the row and UpdateUI settles the amount, the pictures and the ad place, so it must run
 * before a click can pay or report correctly. Pay credits that stored amount and HidePanel removes
 * the offer's entry from the home screen. Cooldown answers go into static config values, which
 * lets them outlive the screen. paid_ marks the showing as finished, whether paid or declined.
 */
#include "src/ui/ads/Canvas_popupUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxLocalization.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxNumber.h"
#include "src/framework/OxResource.h"
#include "src/framework/TypeOfMessage.h"
#include "src/services/OxNetworkUtil.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"
#include "src/ui/ShouYeCanvasUI.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/buttons/BtnPopup.h"

namespace {

// These are config row IDs, not report locations: ID 3 reports as location 2 and ID 4 as location
// 3.
constexpr std::int32_t kDiamondOffer = 1, kCoinOffer2 = 3, kCoinOffer3 = 4;

// The giver's picture of each offer.
const char* GiverOf(std::int32_t id) {
    return id == kCoinOffer2 ? "giver2" : id == kCoinOffer3 ? "giver3" : "giver1";
}

}  // namespace

// The place names of the coin offers run against their IDs: ID 3 uses bonus_gold2 and ID 4 uses
// bonus_gold1. An unknown ID gets kNoReport, which makes PostCooldown send nothing.
RewardAdPlace Canvas_popupUI::PlaceOf(std::int32_t id) {
    switch (id) {
        case kDiamondOffer: return {"bonus_diamond", 1, 4};
        case kCoinOffer2: return {"bonus_gold2", 2, 4};
        case kCoinOffer3: return {"bonus_gold1", 3, 4};
        default: return {"", kNoReport, 4};
    }
}

// Each hook is filled only when empty, so calling this again is harmless and a hook set earlier is
// kept. The offer hook looks up InstanceK when it is called, so it does not hold on to a destroyed
// screen and does nothing while none exists.
void Canvas_popupUI::InstallOfferHooks() {
    if (!BtnPopup::offerInitInfo)
        BtnPopup::offerInitInfo = [](const std::string& key) {
            if (Canvas_popupUI* screen = InstanceK) screen->InitInfo(key);
        };
    if (!BtnPopup::requestReward)
        BtnPopup::requestReward = [](int loc, int key, std::function<void(double)> done) {
            OxNetworkUtil::Instance().PostAdReward(loc, {key}, std::move(done));
        };
}

void Canvas_popupUI::Awake() {
    InstanceK = this;
}

void Canvas_popupUI::OnDestroy() {
    if (InstanceK == this) InstanceK = nullptr;
}

void Canvas_popupUI::Start() {
    if (gh::Button* b = btnCLose.Get()) {
        // The image is optional in the scene data; when it is not assigned, the one on the close
        // button's own object is used.
        if (!imgBtnClose) imgBtnClose = gh::Ref<gh::Image>(b->gameObject()->GetComponent<gh::Image>());
        b->onClick.AddListener(this, [this] { Btn_No_CLick(); });
    }
    if (gh::Button* b = btnAD.Get()) b->onClick.AddListener(this, [this] { Btn_AD_Click(); });
    if (gh::Button* b = btnNo.Get()) b->onClick.AddListener(this, [this] { Btn_No_CLick(); });
    // Covers a key chosen before this screen existed, when InitInfo could not reach it. A row that
    // is already loaded is kept.
    if (!dataC)
        if (GlobalData* hub = GlobalData::Instance) InitInfo(hub->popupKey);
}

void Canvas_popupUI::EnableK() {
    ReadFreeInterval();
    timerFree = intervalTime;
    if (gh::Image* i = imgBtnClose.Get()) i->raycastTarget = true;
    // Opens the showing for one payment or decline. The offer itself is not reloaded here; that is
    // the job of InitInfo.
    paid_ = false;
}

void Canvas_popupUI::Update() {
    if (AdFreeMode())
        CheckADBtnCanClickForFree();
    else
        CheckADCanWatch();
}

void Canvas_popupUI::CheckADCanWatch() {
    RefreshVideoButton(btnAD.Get());
}

void Canvas_popupUI::CheckADBtnCanClickForFree() {
    RefreshFreeButton(btnAD.Get(), gh::Time::deltaTime());
}

void Canvas_popupUI::InitInfo(const std::string& key) {
    dataC = ConfigManager::Instance().GetPopupData(key);
    UpdateUI();
}

void Canvas_popupUI::UpdateUI() {
    if (!dataC) {
        gh::Log::Error("没有找见配置文件-Canvas_popupUI");
        return;
    }
    // Done on each fill because one screen serves several offers; the click, the reports and the
    // cooldown request all rely on the current place.
    SetPlace(PlaceOf(dataC->ID));
    const Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    if (gh::Text* t = txtTitle.Get()) t->SetText(texts.GetRightLanguage(dataC->titleKey));
    if (gh::Text* t = txtDes.Get()) t->SetText(texts.GetRightLanguage(dataC->desKey));
    const ConfigManager& config = ConfigManager::Instance();
    if (dataC->type == "ad1") {
        if (gh::Text* t = txtBrnAD.Get()) t->SetText(texts.GetRightLanguage(LocalEnum::PopupZSDH));
        // No answer yet (0) or a failed request (-1): the table's draw.
        const double server = config.GetAD1ByServer();
        // The range is checked before the cast, because converting a double that does not fit in
        // an int is undefined. A server value of 12.9 gives 12, while 0.5 falls back to the table.
        addDiaNum = std::isfinite(server) && server >= 1.0 && server <= 2147483647.0
                        ? static_cast<std::int32_t>(server)
                        : RuleManager::GetPopupADawardDia(dataC.get());
        if (gh::Text* t = txtmoney.Get()) t->SetText("+" + std::to_string(addDiaNum));
        GetPic(imgTouXiang.Get(), GiverOf(dataC->ID));
        GetPic(imgtxtCoin.Get(), "dia");
    } else if (dataC->type == "ad2" || dataC->type == "ad3") {
        const std::int64_t server = dataC->type == "ad2" ? config.GetAD2ByServer() : config.GetAD3ByServer();
        // The amount is fixed here and kept in awardCoin, so Pay credits the number on screen and
        // does not work it out a second time.
        awardCoin = server > 0 ? gh::BigInt(server) : RuleManager::GetPopupADawardCoin(dataC.get());
        if (gh::Text* t = txtmoney.Get()) t->SetText("+" + Oxbow::OxNumber::serializeNumber(awardCoin));
        if (gh::Text* t = txtBrnAD.Get()) t->SetText(texts.GetRightLanguage(LocalEnum::PopupSTDH));
        GetPic(imgTouXiang.Get(), GiverOf(dataC->ID));
        GetPic(imgtxtCoin.Get(), "coin");
    } else {
        // Rows of other types get the default giver and the diamond picture; the amount and the
        // button text are not touched.
        GetPic(imgTouXiang.Get(), GiverOf(kDiamondOffer));
        GetPic(imgtxtCoin.Get(), "dia");
    }
}

void Canvas_popupUI::GetPic(gh::Image* image, const std::string& name) {
    const std::string path = ConfigManager::Instance().pathPopup + name;
    // Loads before looking at the image, so a missing sprite is logged even when there is no image
    // to fill. On failure the old picture stays.
    if (std::optional<std::string> sprite = Oxbow::OxResource::Instance().LoadSprite(path)) {
        if (image) image->sprite = *sprite;
    } else {
        gh::Log::Error(path + "-没有找见对应的图片-Canvas_popupUI");
    }
}

// Both buttons are blocked once the showing is finished and while a video is pending here or at
// another place.
bool Canvas_popupUI::Locked() const {
    return paid_ || videoPending() || AnyVideoPending();
}

void Canvas_popupUI::HidePanel() {
    // Set on a decline as well, so it means that this showing is over, not that something was
    // paid.
    paid_ = true;
    if (gh::Image* i = imgBtnClose.Get()) i->raycastTarget = false;
    ShouYeCanvasUI* home = ShouYeCanvasUI::Instance;
    GlobalData* hub = GlobalData::Instance;
    // Each offer has its own entry on the home screen, and the coin offers also have an effect to
    // switch off. An unknown ID only closes the panel.
    switch (Id()) {
        case kDiamondOffer:
            if (home) home->ShowOrHideAd1(false);
            Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::HideHelicopterAD, "");
            break;
        case kCoinOffer2:
            if (home) home->ShowOrHideAd2(false);
            if (hub) hub->ShowAD2Effect(false);
            break;
        case kCoinOffer3:
            if (home) home->ShowOrHideAD3(false);
            if (hub) hub->ShowAD3Effect(false);
            break;
        default: break;
    }
    UIManagerK::Instance().Hide(CanvasTypeK::POPUP, true, 0.4f);
}

void Canvas_popupUI::Pay() {
    GlobalData* hub = GlobalData::Instance;
    EffectsManager* fx = EffectsManager::Instance;
    // An ID outside the three offers credits nothing, but the panel still closes below.
    if (hub && Id() == kDiamondOffer) {
        hub->AddDiamond(addDiaNum);
        if (fx) fx->ShowMoneyAndDiaBoom(BoomAwardType::Diamond);
    } else if (hub && (Id() == kCoinOffer2 || Id() == kCoinOffer3)) {
        hub->AddMoneyK(awardCoin);
        if (fx) fx->ShowMoneyAndDiaBoom(BoomAwardType::Money);
    }
    HidePanel();
}

void Canvas_popupUI::PostCooldown(std::int32_t type) {
    const std::int32_t loc = place().loc;
    if (loc == kNoReport) return;
    // The answer counts for the offer timers even when the pop-up is gone by then.
    OxNetworkUtil::Instance().PostAdCD(loc, type, [loc](float seconds) { StoreCooldown(loc, seconds); });
}

void Canvas_popupUI::StoreCooldown(std::int32_t loc, float seconds) {
    if (seconds == -1.0f) return;
    // Binds a reference to the setting for this location, so the single assignment below serves
    // all three. A location other than 1 or 2 lands on the third.
    std::int32_t& interval = loc == 1   ? ConfigManager::popIntervalAD1
                             : loc == 2 ? ConfigManager::popIntervalAD2
                                        : ConfigManager::popIntervalAD3;
    // Whole seconds are kept: 45.8 becomes 45.
    interval = static_cast<std::int32_t>(seconds);
}

// This and the next two methods name their location outright, so they work whatever offer is on
// screen.
void Canvas_popupUI::GetADCDTimeForAD1(float seconds) {
    StoreCooldown(1, seconds);
}
void Canvas_popupUI::GetADCDTimeForAD2(float seconds) {
    StoreCooldown(2, seconds);
}
void Canvas_popupUI::GetADCDTimeForAD3(float seconds) {
    StoreCooldown(3, seconds);
}

void Canvas_popupUI::Btn_AD_Click() {
    if (Locked()) return;
    const AdClick click = ClickAd();
    // A free payment sends no cooldown request; type 1 goes out when a video starts and type 2
    // when the offer is declined.
    if (click == AdClick::PayNow) Pay();
    if (click == AdClick::Showing) PostCooldown(1);  // the watch request of the offer's cooldown
}

void Canvas_popupUI::Btn_No_CLick() {
    if (Locked()) return;
    if (gh::Image* i = imgBtnClose.Get()) i->raycastTarget = false;
    PostCooldown(2);
    HidePanel();
}

void Canvas_popupUI::WatchSuccess(int /*plf*/) {
    VideoAnswered();
    // If the showing is already over, a late answer neither pays again nor reports a success.
    if (paid_) return;
    Pay();
    ReportSuccess();
}

// paid_ stays false and the panel stays open, so the same offer can be tried again or declined.
void Canvas_popupUI::WatchFailed(int opt, int errorCode, int plf) {
    VideoAnswered();
    ReportFailed(opt, errorCode, plf);
}

void Canvas_popupUI::Describe(gh::TypeBuilder<Canvas_popupUI>& t) {
    // Of these fields only imgBtnClose is marked optional, since Start can find it on the close
    // button.
    t.Field("txtTitle", &Canvas_popupUI::txtTitle)
        .Field("txtDes", &Canvas_popupUI::txtDes)
        .Field("txtmoney", &Canvas_popupUI::txtmoney)
        .Field("txtBrnAD", &Canvas_popupUI::txtBrnAD)
        .Field("imgTouXiang", &Canvas_popupUI::imgTouXiang)
        .Field("imgtxtCoin", &Canvas_popupUI::imgtxtCoin)
        .Field("btnNo", &Canvas_popupUI::btnNo)
        .Field("btnAD", &Canvas_popupUI::btnAD)
        .Field("btnCLose", &Canvas_popupUI::btnCLose)
        .Field("imgBtnClose", &Canvas_popupUI::imgBtnClose).Optional()
        .Method("InitInfo", &Canvas_popupUI::InitInfo)
        .Method("UpdateUI", &Canvas_popupUI::UpdateUI)
        .Method("HidePanel", &Canvas_popupUI::HidePanel)
        .Method("Btn_AD_Click", &Canvas_popupUI::Btn_AD_Click)
        .Method("Btn_No_CLick", &Canvas_popupUI::Btn_No_CLick);
}
