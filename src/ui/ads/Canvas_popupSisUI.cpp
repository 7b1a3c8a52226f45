/*
 * Offers double-income time ahead of another pop-up and then passes on to that pop-up. Accepting,
 * free or by video, goes through Grant, and declining goes straight to HidePanel, which Grant also
 * ends in, so the requested offer follows either way. closed_ is set there and cleared in EnableK,
 * so one showing pays or declines once.
 */
#include "src/ui/ads/Canvas_popupSisUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxLocalization.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/ads/Canvas_popupUI.h"
#include "src/ui/ads/ShowUntilShown.h"

void Canvas_popupSisUI::Start() {
    if (gh::Button* b = btnAD.Get()) b->onClick.AddListener(this, [this] { Btn_AD_Click(); });
    if (gh::Button* b = btnNo.Get()) b->onClick.AddListener(this, [this] { Btn_No_CLick(); });
    if (gh::Toggle* t = togaNo.Get()) t->onValueChanged.AddListener(this, [this](bool on) { BtnTog_No_Click(on); });
}

void Canvas_popupSisUI::EnableK() {
    ReadFreeInterval();
    // Must follow ReadFreeInterval, so that the countdown starts from the interval just read.
    timerFree = intervalTime;
    closed_ = false;
    dataC = ConfigManager::Instance().GetPopupData("ad4");
    UpdateUI();
}

void Canvas_popupSisUI::Update() {
    if (AdFreeMode())
        CheckADBtnCanClickForFree();
    else
        CheckADCanWatch();
}

void Canvas_popupSisUI::CheckADCanWatch() {
    RefreshVideoButton(btnAD.Get());
}

void Canvas_popupSisUI::CheckADBtnCanClickForFree() {
    RefreshFreeButton(btnAD.Get(), gh::Time::deltaTime());
}

void Canvas_popupSisUI::UpdateUI() {
    // Without a config row the texts stay as they were; the buttons still work, since paying and
    // declining do not use dataC.
    if (!dataC) {
        gh::Log::Error("没有找见配置文件-Canvas_popupUI");
        return;
    }
    const Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    if (gh::Text* t = txtTitle.Get()) t->SetText(texts.GetRightLanguage(dataC->titleKey));
    if (gh::Text* t = txtDes.Get()) t->SetText(texts.GetRightLanguage(dataC->desKey));
    if (gh::Text* t = txtDes2.Get()) t->SetText(texts.GetRightLanguage(dataC->desKey2));
    if (gh::Text* t = txtBtnAD.Get()) t->SetText(texts.GetRightLanguage(LocalEnum::PopupSister));
}

void Canvas_popupSisUI::Grant() {
    GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveDomain) {
        // The same capped top-up as in Canvas_ADUi::Grant, on the same saved field, but it moves
        // no dots and adds no diamonds.
        hub->saveDomain->allHaveTimeAD = std::min(hub->saveDomain->allHaveTimeAD + ConfigManager::DoubleADTimeAdd,
                                                  ConfigManager::DoubleADTimeMax);
        hub->canADdouble = true;
    }
    // Runs even when there was no save to credit, so the player still gets to the offer that was
    // asked for.
    HidePanel();
}

void Canvas_popupSisUI::HidePanel() {
    // Set before anything else, so a click or a video answer arriving during the closing animation
    // is ignored.
    closed_ = true;
    UIManagerK::Instance().Hide(CanvasTypeK::Canvas_popupSis, true, 0.4f);
    GlobalData* hub = GlobalData::Instance;
    if (!hub) return;
    hub->StartCountCDForSisDouble();
    const std::string wanted(gh::EnumInfo<PopupEnum>::Name(hub->WannaShowPopType));
    // Stored before the offer is shown. If Canvas_popupUI does not exist yet, InitInfo is skipped
    // here and its Start reads this key instead.
    hub->popupKey = wanted;
    if (Canvas_popupUI* offer = Canvas_popupUI::InstanceK) offer->InitInfo(wanted);
    ShowUntilShown(CanvasTypeK::POPUP);  // the offer asked for always follows
}

void Canvas_popupSisUI::Btn_AD_Click() {
    if (closed_ || videoPending()) return;
    if (ClickAd() == AdClick::PayNow) Grant();
}

void Canvas_popupSisUI::Btn_No_CLick() {
    // Stricter than the video button's own check: declining also waits for a video started from
    // another place.
    if (closed_ || videoPending() || AnyVideoPending()) return;
    HidePanel();
}

void Canvas_popupSisUI::BtnTog_No_Click(bool on) {
    GlobalData* hub = GlobalData::Instance;
    // Works one way: switching the toggle off again does not clear the saved flag.
    if (on && hub && hub->saveDomain) hub->saveDomain->noMoreShowSisDoubleAD = true;
}

void Canvas_popupSisUI::GetADCDTimeForADSis(float seconds) {
    // The fraction is dropped, so 90.7 is stored as 90; -1 leaves the present cooldown in place.
    if (seconds != -1.0f) ConfigManager::popIntervalAD4 = static_cast<std::int32_t>(seconds);
}

void Canvas_popupSisUI::WatchSuccess(int /*plf*/) {
    VideoAnswered();
    // An answer that arrives after the panel has closed pays nothing.
    if (!closed_) Grant();
}

// The panel stays open after a failure, so the player can try again or decline.
void Canvas_popupSisUI::WatchFailed(int /*opt*/, int /*errorCode*/, int /*plf*/) {
    VideoAnswered();
}

void Canvas_popupSisUI::Describe(gh::TypeBuilder<Canvas_popupSisUI>& t) {
    t.Field("txtTitle", &Canvas_popupSisUI::txtTitle)
        .Field("txtDes", &Canvas_popupSisUI::txtDes)
        .Field("txtDes2", &Canvas_popupSisUI::txtDes2)
        .Field("txtBtnAD", &Canvas_popupSisUI::txtBtnAD)
        .Field("btnNo", &Canvas_popupSisUI::btnNo)
        .Field("btnAD", &Canvas_popupSisUI::btnAD)
        .Field("togaNo", &Canvas_popupSisUI::togaNo)
        .Method("UpdateUI", &Canvas_popupSisUI::UpdateUI)
        .Method("HidePanel", &Canvas_popupSisUI::HidePanel)
        .Method("Btn_AD_Click", &Canvas_popupSisUI::Btn_AD_Click)
        .Method("Btn_No_CLick", &Canvas_popupSisUI::Btn_No_CLick)
        .Method("BtnTog_No_Click", &Canvas_popupSisUI::BtnTog_No_Click);
}
