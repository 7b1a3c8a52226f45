#pragma once
// RewardAdK: what every screen (or row) that pays for a rewarded video has in common. The owner
// names its video position, its report place and its ad-free mode; it keeps its own
// CheckADCanWatch, CheckADBtnCanClickForFree, WatchSuccess and WatchFailed, and calls the
// refreshes and the click below from them:
//
//   void Canvas_ADUi::CheckADCanWatch() { RefreshVideoButton(btnAD.Get()); }
//   void Canvas_ADUi::Btn_WatchAD_Click() { if (ClickAd(*this) == AdClick::PayNow) Grant(); }
//
// Ad-free mode needs both the map's flag of the mode and a privilege in force when the screen is
// enabled (its cooldown is not -1): a flag left over from an ended privilege gives video mode,
// logged once. The ad-free cooldown is never below kMinFreeInterval. While a video of this owner
// (or any other) is pending, a click does nothing. The debug path (GlobalData::DEBUGEnoughMoney
// with the developer switch on) pays at once without a video.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "src/services/IRewardAdCallBack.h"

struct RewardAdPlace {
    std::string_view position;  // the video's position name
    std::int32_t loc = -1;      // the report place; kNoReport: nothing is reported
    std::int32_t mode = 0;      // ad-free mode: 1 shop, 2 recruit, 3 double income, 4 pop-ups and offline
};

enum class AdClick {
    Ignored,  // a video is pending, or none could be shown
    PayNow,   // ad-free or debug path: the owner grants at once
    Showing,  // a video is on its way; WatchSuccess or WatchFailed follows
};

class RewardAdK : public IRewardAdCallBack {
public:
    static constexpr std::int32_t kNoReport = -1;
    static constexpr float kMinFreeInterval = 3.0f;

    float timerFree = 0.0f;     // seconds since the last ad-free click
    bool canCDForFree = true;   // the ad-free timer runs
    float intervalTime = 0.0f;  // the ad-free cooldown, seconds

    const RewardAdPlace& place() const { return place_; }
    // A privilege of this mode (or of all modes) was in force at the last EnableK.
    bool freeInForce() const { return freeInForce_; }
    // A video asked for by this owner has not been answered yet.
    bool videoPending() const { return pending_; }

    // The map's ad-free flag of a mode (false without a game state).
    static bool FlagOf(std::int32_t mode);
    // The debug path: GlobalData::DEBUGEnoughMoney while the developer switch is on.
    static bool DebugPay();
    // Any video is pending at the ad manager.
    static bool AnyVideoPending();
    // The ad-free cooldown of a mode as the screens use it: the redeem client's, never below
    // kMinFreeInterval; `inForce` tells whether a privilege of the mode (or all modes) runs.
    static float FreeIntervalOf(std::int32_t mode, bool& inForce);

protected:
    explicit RewardAdK(RewardAdPlace place) : place_(place) {}
    // A screen whose place follows what it shows (the offer pop-up).
    void SetPlace(RewardAdPlace place) { place_ = place; }

    // At EnableK: the cooldown of the mode from the redeem client, never below kMinFreeInterval.
    void ReadFreeInterval();
    // A row takes its screen's cooldown (and whether a privilege was in force).
    void TakeFreeInterval(float interval, bool inForce);
    // Ad-free mode: the flag is set and a privilege is in force.
    bool AdFreeMode() const;

    // The two per-frame refreshes of the button (enabled and red, or disabled and grey).
    void RefreshFreeButton(gh::Button* button, float deltaTime);
    void RefreshVideoButton(gh::Button* button);
    // Sets a button's state and its image's tint.
    static void SetLive(gh::Button* button, bool live);

    // A click on the video button (the owner is the video's callback).
    AdClick ClickAd();
    // Owners call these first in WatchSuccess / WatchFailed: the video is answered.
    void VideoAnswered() { pending_ = false; }
    // The reports of the place (nothing for kNoReport).
    void ReportSuccess() const;
    void ReportFailed(int opt, int errorCode, int plf) const;

private:
    RewardAdPlace place_;
    bool freeInForce_ = false;
    bool pending_ = false;
    bool staleFlagLogged_ = false;
};
