// The game state's links to the floors above it: the screens and the tutorial, the report client
// and the loading screen's end-of-load event.
#include <memory>

#include "engine/core/Log.h"
#include "src/boot/GameBoot.h"
#include "src/boot/LoadManager.h"
#include "src/services/OxNetworkUtil.h"
#include "src/state/GlobalData.h"
#include "src/state/HubLinks.h"
#include "src/ui/Canvas_FlowIcon.h"
#include "src/ui/Canvas_offlineUI.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/GuidManagerK2.h"
#include "src/ui/QorvExtension.h"
#include "src/ui/ShouYeCanvasUI.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/screens/Canvas_ChangeSceneUI.h"

namespace {

class GameScreens final : public HubScreens {
public:
    void Show(CanvasTypeK id) override {
        if (id == CanvasTypeK::OFFLINE)
            Canvas_offlineUI::ShowOffer();  // asked again until shown: the award is never lost
        else
            UIManagerK::Instance().Show(id);
    }
    void CloseAllPanel() override { UIManagerK::Instance().CloseAllPanel(); }
    void ShowOrHideAd1(bool show) override {
        if (ShouYeCanvasUI* home = Home("ShowOrHideAd1")) home->ShowOrHideAd1(show);
    }
    void ShowOrHideAd2(bool show) override {
        if (ShouYeCanvasUI* home = Home("ShowOrHideAd2")) home->ShowOrHideAd2(show);
    }
    void ShowOrHideAD3(bool show) override {
        if (ShouYeCanvasUI* home = Home("ShowOrHideAD3")) home->ShowOrHideAD3(show);
    }
    bool UpdateOfflinePanel() override {
        if (!Canvas_offlineUI::Instance) return false;
        Canvas_offlineUI::Instance->UpdateUI();
        return true;
    }
    bool ShowBoostIcon(RecruitItemTypeEnum type, std::int32_t seconds, const std::string& pic) override {
        if (!Canvas_FlowIcon::InstanceK) return false;
        ItemFlowIconUI* icon = Canvas_FlowIcon::InstanceK->GetAvailableIcon(static_cast<std::int32_t>(type));
        if (!icon) return false;
        if (!icon->gameObject()->activeSelf()) icon->gameObject()->SetActive(true);
        icon->UpdateUI(seconds, QorvExtension::GetRightPicRecruit(pic), static_cast<std::int32_t>(type));
        return true;
    }
    void EnableGuid() override { GuidCtrl::Instance().EnableGuid(); }
    void StartGuid() override { GuidManagerK2::Instance().StartGuid(); }
    void StopGuid() override { GuidManagerK2::Instance().StopGuid(); }
    void TellPlayer(const std::string& text) override {
        gh::Log::Warning(text);
        if (LoadManager::Instance) LoadManager::Instance->ShowNotice(text);
    }

private:
    static ShouYeCanvasUI* Home(const char* what) {
        if (!ShouYeCanvasUI::Instance) gh::Log::Info(std::string("no home screen for ShouYeCanvasUI.") + what);
        return ShouYeCanvasUI::Instance;
    }
};

class GameReports final : public HubReports {
public:
    void PostGame(bool isGood, bool isFirstSend, bool isSendSave) override {
        OxNetworkUtil::Instance().PostGame(isGood, isFirstSend, isSendSave);
    }
    void PostStart(std::int32_t sceneNum) override { OxNetworkUtil::Instance().PostStart(sceneNum); }
    bool IsStarting() const override { return OxNetworkUtil::Instance().isStarting; }
    bool IsStartSuccess() const override { return OxNetworkUtil::Instance().isStartSuccess; }
};

}  // namespace

void InstallHubLinks() {
    HubLinks::SetScreens(std::make_shared<GameScreens>());
    HubLinks::SetReports(std::make_shared<GameReports>());
    Canvas_ChangeSceneUI::loadScene = [](std::int32_t sceneNum, bool isSceneChange) {
        if (LoadManager::Instance)
            LoadManager::Instance->LoadScene(sceneNum, isSceneChange);
        else
            gh::Log::Warning("no loading screen to load map " + std::to_string(sceneNum));
    };
    HubLinks::SetLoadDoneSource([]() -> CallbackList<>* {
        return LoadManager::Instance ? &LoadManager::Instance->LoadDoneEvent : nullptr;
    });
    OxNetworkUtil::SetHubReads({
        []() -> const SaveSceneDomain* {
            GlobalData* hub = GlobalData::Instance;
            return hub ? hub->saveMultiDomain.get() : nullptr;
        },
        [] { return GlobalData::DEBUG; },
    });
}
