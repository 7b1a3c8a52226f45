/*
 * Drives the changing parts of the home screen: three offer buttons, the task dot and a debug
 * button. Callers switch the offers through the ShowOrHide methods, which share two helpers, one
 * for the scene objects and one for the state. The dot is recomputed in each Update from the saved
 * tasks, while the debug button is decided once in Start.
 */
#include "src/ui/ShouYeCanvasUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DebugSetting.h"
#include "src/camera/devtools/DebugManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/ads/Canvas_popupUI.h"

namespace {

// Either object may be missing; the other is still switched.
void ShowPair(const gh::Ref<gh::SceneObject>& button, const gh::Ref<gh::SceneObject>& second, bool show) {
    if (gh::SceneObject* b = button.Get()) b->SetActive(show);
    if (gh::SceneObject* s = second.Get()) s->SetActive(show);
}

// The member pointer selects which hub flag belongs to the offer. ShowOrHideAd2(false) logs "offer
// 2 hidden", clears ad2Shown and sets canShowAD2 to true. Showing an offer leaves the hub flag as
// it is.
void Offer(int n, bool show, bool& shown, bool GlobalData::*counting) {
    shown = show;
    gh::Log::Info("ShouYeCanvasUI: offer " + std::to_string(n) + (show ? " shown" : " hidden"));
    if (!show)
        if (GlobalData* hub = GlobalData::Instance) hub->*counting = true;
}

}  // namespace

void ShouYeCanvasUI::Awake() {
    Instance = this;
    Canvas_popupUI::InstallOfferHooks();  // the offer buttons reach the server and the offer pop-up
}

void ShouYeCanvasUI::OnDestroy() {
    // Leaves Instance alone if another home screen has already replaced this one.
    if (Instance == this) Instance = nullptr;
}

void ShouYeCanvasUI::Start() {
    GlobalData* hub = GlobalData::Instance;
    // Both conditions are needed. Otherwise the button's object is switched off and gets no
    // listener.
    const bool debug = hub && hub->DebugMaxLevel && gh::DebugSetting::Enabled();
    if (gh::Button* b = btnDebug.Get()) {
        if (debug)
            b->onClick.AddListener(this, [this] { DebugClick(); });
        else
            b->gameObject()->SetActive(false);
    }
    // Update returns early during the tutorial and does not touch the dot, so it has to start
    // hidden here.
    ShowTaskDot(false);
}

void ShouYeCanvasUI::DebugClick() {
    if (DebugManager* cheat = DebugManager::Instance)
        cheat->Btn_AllMax_Click();
    else
        gh::Log::Warning("ShouYeCanvasUI: no DebugManager in this scene; the all-maximum button does nothing");
}

// One finished task is enough to light the dot, so the loop stops at the first. The flag restarts
// at false each time, so the dot goes out on the next update once no task in the list is done.
void ShouYeCanvasUI::Update() {
    GlobalData* hub = GlobalData::Instance;
    GameDataDomain* domain = hub ? hub->saveDomain.get() : nullptr;
    if (!domain || !domain->guidDomain.isOverGuid) return;
    canShowRedDot = false;
    for (const auto& [id, task] : domain->taskDict)
        if (task.isDone) {
            canShowRedDot = true;
            break;
        }
    ShowTaskDot(canShowRedDot);
}

void ShouYeCanvasUI::ShowTaskDot(bool isShow) {
    if (gh::SceneObject* dot = taskDoneDotPic.Get()) dot->SetActive(isShow);
}

void ShouYeCanvasUI::ShowOrHideAd1(bool isShow) {
    ShowPair(btnpopad1, ad1ClickObj1, isShow);
    Offer(1, isShow, ad1Shown, &GlobalData::canShowAD1);
}

void ShouYeCanvasUI::ShowOrHideAd2(bool isShow) {
    // The second object of offers 2 and 3 also carries the ad1 prefix; the final digit is what
    // pairs it with its button.
    ShowPair(btnpopad2, ad1ClickObj2, isShow);
    Offer(2, isShow, ad2Shown, &GlobalData::canShowAD2);
}

void ShouYeCanvasUI::ShowOrHideAD3(bool isShow) {
    ShowPair(btnpopad3, ad1ClickObj3, isShow);
    Offer(3, isShow, ad3Shown, &GlobalData::canShowAD3);
}

// The shown flags and canShowRedDot are not registered; they are runtime state set by the methods
// above.
void ShouYeCanvasUI::Describe(gh::TypeBuilder<ShouYeCanvasUI>& t) {
    t.Field("btnTask", &ShouYeCanvasUI::btnTask)
        .Field("btnDebug", &ShouYeCanvasUI::btnDebug)
        .Field("btnpopad1", &ShouYeCanvasUI::btnpopad1)
        .Field("btnpopad2", &ShouYeCanvasUI::btnpopad2)
        .Field("btnpopad3", &ShouYeCanvasUI::btnpopad3)
        .Field("ad1ClickObj1", &ShouYeCanvasUI::ad1ClickObj1)
        .Field("ad1ClickObj2", &ShouYeCanvasUI::ad1ClickObj2)
        .Field("ad1ClickObj3", &ShouYeCanvasUI::ad1ClickObj3)
        .Field("taskDoneDotPic", &ShouYeCanvasUI::taskDoneDotPic)
        .Method("ShowOrHideAd1", &ShouYeCanvasUI::ShowOrHideAd1)
        .Method("ShowOrHideAd2", &ShouYeCanvasUI::ShowOrHideAd2)
        .Method("ShowOrHideAD3", &ShouYeCanvasUI::ShowOrHideAD3)
        .Method("ShowTaskDot", &ShouYeCanvasUI::ShowTaskDot);
}
