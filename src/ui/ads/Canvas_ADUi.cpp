/*
 * Runs the double-income screen: a click either pays at once or shows a video, and both paths end
 * in Grant, which tops up the time bank in the save and moves the dot counter. The third grant
 * starts a delay during which the button is held, and Update or EnableK ends it through HideDots.
 * Update also redraws the bank each frame, so changes made to it elsewhere show up here as well.
 */
#include "src/ui/ads/Canvas_ADUi.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "src/data/ConfigManager.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxNumber.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"

void Canvas_ADUi::Awake() {
    Instance = this;
}

void Canvas_ADUi::OnDestroy() {
    // Clears the pointer only if it is still this screen's, so a newer instance that has already
    // run Awake stays registered.
    if (Instance == this) Instance = nullptr;
}

void Canvas_ADUi::Start() {
    if (gh::Button* b = btnAD.Get()) b->onClick.AddListener(this, [this] { Btn_WatchAD_Click(); });
    if (gh::Button* b = btnClose.Get()) b->onClick.AddListener(this, [this] { Btn_Close_Click(); });
    SetRightTimeFormat();
    HideDots();
    timerFree = intervalTime;
}

void Canvas_ADUi::EnableK() {
    ReadFreeInterval();  // never below 3 s
    if (gh::Button* b = btnClose.Get()) b->interactable = true;
    // If the delay ran out while the screen was not being updated, the dots clear as it opens
    // rather than on the first frame.
    if (hideDotsPending_ && gh::Time::time() >= hideDotsAt_) HideDots();
}

void Canvas_ADUi::Update() {
    if (hideDotsPending_ && gh::Time::time() >= hideDotsAt_) HideDots();
    SetRightTimeFormat();
    if (AdFreeMode())
        CheckADBtnCanClickForFree();
    else
        CheckADCanWatch();
    // Has to come after the refresh above, whose result for the button must not stand while the
    // dots wait to clear.
    if (hideDotsPending_) SetLive(btnAD.Get(), false);
}

void Canvas_ADUi::SetRightTimeFormat() {
    GlobalData* hub = GlobalData::Instance;
    const std::int32_t s = hub && hub->saveDomain ? hub->saveDomain->allHaveTimeAD : 0;
    const std::int32_t minutes = s / 60;
    const std::int32_t full = ConfigManager::DoubleADTimeMax / 60;
    // Both values are whole minutes, so the bar moves in one-minute steps while the text shows the
    // exact seconds: 119 s counts as 1 minute on the bar.
    if (gh::Slider* bar = slider.Get()) bar->SetValue(static_cast<float>(minutes) / static_cast<float>(full));
    if (gh::Text* t = txtTimeSlider.Get()) t->SetText(Oxbow::OxNumber::GetTimeFormat(s));
}

void Canvas_ADUi::HideDots() {
    hideDotsPending_ = false;
    if (gh::Button* b = btnAD.Get()) b->interactable = true;
    // The counter and the dots are reset together, so the next grant starts again at the first
    // dot.
    num = -1;
    for (auto& dot : dotsList)
        if (gh::SceneObject* o = dot.Get()) o->SetActive(false);
}

// Shared by the free and the video path. Without a save it returns before touching anything, so no
// dot lights up for time that could not be stored.
void Canvas_ADUi::Grant() {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return;
    num = std::min(num + 1, 2);
    if (num >= 0 && num < static_cast<std::int32_t>(dotsList.size()))
        if (gh::SceneObject* o = dotsList[static_cast<std::size_t>(num)].Get()) o->SetActive(true);
    // From -1, three grants give 0, 1 and 2. At 2 the counter returns to -1 at once, while the
    // three dots stay lit until HideDots runs kHideDotsDelay seconds later.
    if (num == 2) {
        num = -1;
        if (EffectsManager* fx = EffectsManager::Instance) fx->ShowMoneyAndDiaBoom(BoomAwardType::Diamond);
        hub->AddDiamond(ConfigManager::ad3timeAddDiaNum);
        hideDotsPending_ = true;
        hideDotsAt_ = gh::Time::time() + kHideDotsDelay;
        if (gh::Button* b = btnAD.Get()) b->interactable = false;
    }
    // The sum is capped, so a video may add less than its full time: with 600 s of room and 900 s
    // to add, the bank gains 600 s.
    const std::int32_t bank =
        std::min(hub->saveDomain->allHaveTimeAD + ConfigManager::DoubleADTimeAdd, ConfigManager::DoubleADTimeMax);
    allSecTime = bank;
    hub->saveDomain->allHaveTimeAD = bank;
    hub->canADdouble = true;
    SetRightTimeFormat();
}

void Canvas_ADUi::Btn_WatchAD_Click() {
    if (hideDotsPending_) return;  // the third dot is still shown
    // With any other result nothing is paid here; a video pays later through WatchSuccess.
    if (ClickAd() == AdClick::PayNow) Grant();
}

void Canvas_ADUi::Btn_Close_Click() {
    // Stops a second click during the closing animation; EnableK turns the button on again.
    if (gh::Button* b = btnClose.Get()) b->interactable = false;
    UIManagerK::Instance().Hide(CanvasTypeK::Canavs_AD, true, 0.4f);
}

void Canvas_ADUi::CheckADCanWatch() {
    RefreshVideoButton(btnAD.Get());
}

void Canvas_ADUi::CheckADBtnCanClickForFree() {
    RefreshFreeButton(btnAD.Get(), gh::Time::deltaTime());
}

void Canvas_ADUi::WatchSuccess(int /*plf*/) {
    VideoAnswered();
    Grant();
    ReportSuccess();
}

// A failed video leaves the bank and the dots as they were.
void Canvas_ADUi::WatchFailed(int opt, int errorCode, int plf) {
    VideoAnswered();
    ReportFailed(opt, errorCode, plf);
}

void Canvas_ADUi::Describe(gh::TypeBuilder<Canvas_ADUi>& t) {
    t.Field("btnAD", &Canvas_ADUi::btnAD)
        .Field("btnClose", &Canvas_ADUi::btnClose)
        .Field("txtTimeSlider", &Canvas_ADUi::txtTimeSlider)
        .Field("slider", &Canvas_ADUi::slider)
        .Field("dotsList", &Canvas_ADUi::dotsList)
        .Method("SetRightTimeFormat", &Canvas_ADUi::SetRightTimeFormat)
        .Method("HideDots", &Canvas_ADUi::HideDots)
        .Method("Btn_WatchAD_Click", &Canvas_ADUi::Btn_WatchAD_Click)
        .Method("Btn_Close_Click", &Canvas_ADUi::Btn_Close_Click);
}
