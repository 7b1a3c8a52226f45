#include "src/state/HubLinks.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/EnumInfo.h"

namespace {

void Missing(const std::string& what) {
    gh::Log::Info("HubLinks: nothing installed for " + what);
}

class NoScreens final : public HubScreens {
public:
    void Show(CanvasTypeK id) override { Missing("UIManagerK.Show(" + gh::EnumInfo<CanvasTypeK>::ToString(id) + ")"); }
    void CloseAllPanel() override {}  // asked every frame of the entrance tutorial: nothing to close
    void ShowOrHideAd1(bool) override { Missing("ShouYeCanvasUI.ShowOrHideAd1"); }
    void ShowOrHideAd2(bool) override { Missing("ShouYeCanvasUI.ShowOrHideAd2"); }
    void ShowOrHideAD3(bool) override { Missing("ShouYeCanvasUI.ShowOrHideAD3"); }
    bool UpdateOfflinePanel() override { return false; }
    bool ShowBoostIcon(RecruitItemTypeEnum, std::int32_t, const std::string&) override {
        Missing("Canvas_FlowIcon.GetAvailableIcon");
        return false;
    }
    void EnableGuid() override { Missing("GuidCtrl.EnableGuid"); }
    void StartGuid() override { Missing("GuidManagerK2.StartGuid"); }
    void StopGuid() override { Missing("GuidManagerK2.StopGuid"); }
    void TellPlayer(const std::string& text) override { gh::Log::Warning(text); }
};

class NoReports final : public HubReports {
public:
    void PostGame(bool, bool, bool) override {}
    void PostStart(std::int32_t) override { Missing("OxNetworkUtil.PostStart"); }
    bool IsStarting() const override { return false; }
    bool IsStartSuccess() const override { return false; }
};

std::shared_ptr<HubScreens>& ScreensSlot() {
    static std::shared_ptr<HubScreens> slot;
    return slot;
}
std::shared_ptr<HubReports>& ReportsSlot() {
    static std::shared_ptr<HubReports> slot;
    return slot;
}
std::function<CallbackList<>*()>& LoadDoneSlot() {
    static std::function<CallbackList<>*()> slot;
    return slot;
}

}  // namespace

namespace HubLinks {

void SetScreens(std::shared_ptr<HubScreens> screens) {
    ScreensSlot() = std::move(screens);
}

HubScreens& Screens() {
    static NoScreens none;
    return ScreensSlot() ? *ScreensSlot() : none;
}

void SetReports(std::shared_ptr<HubReports> reports) {
    ReportsSlot() = std::move(reports);
}

HubReports& Reports() {
    static NoReports none;
    return ReportsSlot() ? *ReportsSlot() : none;
}

void SetLoadDoneSource(std::function<CallbackList<>*()> source) {
    LoadDoneSlot() = std::move(source);
}

CallbackList<>* LoadDoneEvent() {
    return LoadDoneSlot() ? LoadDoneSlot()() : nullptr;
}

}  // namespace HubLinks
