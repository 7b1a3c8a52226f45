/*
 * Decides how a tap on a rewarded-video button is settled: ignored, paid at once, or left to a
 * video that answers later. The owner loads the cooldown with ReadFreeInterval or
 * TakeFreeInterval, runs one of the two button refreshes per frame and passes taps to ClickAd.
 * Once a video is accepted, pending_ stays set until the owner calls VideoAnswered; an owner that
 * left out that call would have its later taps ignored.
 */
#include "src/ui/ads/RewardAdK.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/DebugSetting.h"
#include "engine/ui/Image.h"
#include "src/services/AdManager.h"
#include "src/services/OxNetworkUtil.h"
#include "src/services/PrivilegeManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"

bool RewardAdK::FlagOf(std::int32_t mode) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return false;
    const PrivilegeDomain& flags = hub->saveDomain->privilegeData;
    switch (mode) {
        case 1: return flags.removeAdShop;
        case 2: return flags.removeAdRecruit;
        case 3: return flags.removeAdDuoble;
        case 4: return flags.removeAdPopup;
        default: return false;
    }
}

bool RewardAdK::DebugPay() {
    return GlobalData::DEBUGEnoughMoney && gh::DebugSetting::Enabled();
}

bool RewardAdK::AnyVideoPending() {
    return AdManager::instance && AdManager::instance->isWaitAd;
}

float RewardAdK::FreeIntervalOf(std::int32_t mode, bool& inForce) {
    const PrivilegeManager* redeem = PrivilegeManager::InstanceK;
    const float interval = redeem ? redeem->GetFreeADInterval(mode) : -1.0f;
    // An interval of -1 means no privilege is running, and it is tested before the clamp hides it:
    // -1 returns 3 with inForce false, 1.5 returns 3 and 10 returns 10, both with inForce true.
    inForce = interval != -1.0f;
    return std::max(interval, kMinFreeInterval);
}

void RewardAdK::ReadFreeInterval() {
    intervalTime = FreeIntervalOf(place_.mode, freeInForce_);
    if (!freeInForce_ && FlagOf(place_.mode) && !staleFlagLogged_) {
        staleFlagLogged_ = true;
        gh::Log::Warning("RewardAdK: the ad-free flag of mode " + std::to_string(place_.mode) +
                         " is set but no privilege is in force; \"" + std::string(place_.position) +
                         "\" asks for videos");
    }
}

void RewardAdK::TakeFreeInterval(float interval, bool inForce) {
    intervalTime = interval;
    freeInForce_ = inForce;
}

bool RewardAdK::AdFreeMode() const {
    return freeInForce_ && FlagOf(place_.mode);
}

void RewardAdK::SetLive(gh::Button* button, bool live) {
    if (!button) return;
    button->interactable = live;
    UIManagerK* ui = UIManagerK::Existing();
    if (auto* image = button->gameObject()->GetComponent<gh::Image>(); image && ui)
        image->color = live ? ui->red : ui->gray;
}

void RewardAdK::RefreshFreeButton(gh::Button* button, float deltaTime) {
    // With canCDForFree off, both the timer and the button stay as they are.
    if (!canCDForFree) return;
    timerFree += deltaTime;
    SetLive(button, timerFree >= intervalTime);
}

void RewardAdK::RefreshVideoButton(gh::Button* button) {
    const bool ready = AdManager::instance && AdManager::instance->isRewardLoaded();
    // While a video is pending no video button takes a tap.
    SetLive(button, (ready || DebugPay()) && !pending_ && !AnyVideoPending());
}

AdClick RewardAdK::ClickAd() {
    if (pending_ || AnyVideoPending()) return AdClick::Ignored;
    const bool debug = DebugPay();
    const bool adFree = AdFreeMode();
    // The cooldown restarts with the tap, so after a free grant RefreshFreeButton keeps the button
    // disabled until intervalTime has passed again.
    timerFree = 0.0f;
    canCDForFree = true;
    // No callback follows on this path, so pending_ is left unset.
    if (debug || adFree) return AdClick::PayNow;
    if (!AdManager::instance || !AdManager::instance->ShowRewardAd(this, std::string(place_.position)))
        return AdClick::Ignored;
    pending_ = true;
    return AdClick::Showing;
}

void RewardAdK::ReportSuccess() const {
    if (place_.loc == kNoReport) return;
    OxNetworkUtil::Instance().PostAD(place_.loc, 1, 1, 0, "", 1);
}

void RewardAdK::ReportFailed(int opt, int errorCode, int plf) const {
    if (place_.loc == kNoReport) return;
    // PostAD takes plf ahead of opt and errorCode, unlike this method's own parameters.
    OxNetworkUtil::Instance().PostAD(place_.loc, plf, opt, errorCode, "", 1);
}
