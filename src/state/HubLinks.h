#pragma once
// What the game state asks of the floors above it. The hub and the record manager never include a
// screen, tutorial, spawner, loading-screen or report-client header: they call these interfaces,
// which the upper floors implement and install when the game starts (StartGearhaven installs the
// screens, the report client and the loading screen's event; the agents' spawner and selector
// implement the two VIP hooks on their components). Until a link is installed, a call is logged
// and answers a default.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "src/state/CallbackList.h"
#include "src/state/CanvasTypeK.h"
#include "src/state/RecruitItemTypeEnum.h"

// The screens and the tutorial.
class HubScreens {
public:
    virtual ~HubScreens() = default;
    virtual void Show(CanvasTypeK id) = 0;  // UIManagerK.Show
    virtual void CloseAllPanel() = 0;       // UIManagerK.CloseAllPanel
    // The home screen's offer buttons (ShouYeCanvasUI.ShowOrHideAd1, ShowOrHideAd2, ShowOrHideAD3).
    virtual void ShowOrHideAd1(bool show) = 0;
    virtual void ShowOrHideAd2(bool show) = 0;
    virtual void ShowOrHideAD3(bool show) = 0;
    // Canvas_offlineUI.UpdateUI when that screen exists; false when it does not.
    virtual bool UpdateOfflinePanel() = 0;
    // The floating countdown icon of a timed boost: Canvas_FlowIcon.GetAvailableIcon(type), made
    // visible when hidden, then ItemFlowIconUI.UpdateUI(seconds, the recruit picture `pic`, type).
    // False when there is no free icon.
    virtual bool ShowBoostIcon(RecruitItemTypeEnum type, std::int32_t seconds, const std::string& pic) = 0;
    virtual void EnableGuid() = 0;  // GuidCtrl.EnableGuid
    virtual void StartGuid() = 0;   // GuidManagerK2.StartGuid
    virtual void StopGuid() = 0;    // GuidManagerK2.StopGuid
    // A message the player must see (the progress is not being saved).
    virtual void TellPlayer(const std::string& text) = 0;
};

// The report client.
class HubReports {
public:
    virtual ~HubReports() = default;
    virtual void PostGame(bool isGood, bool isFirstSend, bool isSendSave) = 0;
    virtual void PostStart(std::int32_t sceneNum) = 0;
    virtual bool IsStarting() const = 0;      // a start report is on its way
    virtual bool IsStartSuccess() const = 0;  // a start report succeeded in this run
};

// The VIP visitor's spawner, on the object GlobalData.ad2effectBorn names.
class VipSpawnerHook {
public:
    virtual ~VipSpawnerHook() = default;
    virtual void SetSpawnCount(std::int32_t count) = 0;  // SpawnCount
};

// The selector of the VIP visitor's waiting point, on an object under GlobalData.ad2effect.
class VipWaitHook {
public:
    virtual ~VipWaitHook() = default;
    virtual void SetDelayTime(float seconds) = 0;  // DelayTime
};

namespace HubLinks {

// Installs the screens; null puts back the stand-in that logs every call.
void SetScreens(std::shared_ptr<HubScreens> screens);
HubScreens& Screens();

// Installs the report client; null puts back the stand-in that logs and reports nothing.
void SetReports(std::shared_ptr<HubReports> reports);
HubReports& Reports();

// Where the loading screen's LoadDoneEvent is; the event may be absent (no loading screen).
void SetLoadDoneSource(std::function<CallbackList<>*()> source);
CallbackList<>* LoadDoneEvent();

}  // namespace HubLinks
