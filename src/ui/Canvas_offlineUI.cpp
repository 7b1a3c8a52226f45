#include "src/ui/Canvas_offlineUI.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxLocalization.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxNumber.h"
#include "src/services/PrivilegeManager.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/ads/ShowUntilShown.h"

namespace {

bool UnlimitedCoins() {
    GlobalData* hub = GlobalData::Instance;
    return hub && hub->saveDomain && hub->saveDomain->privilegeData.infinityCoin;
}

}  // namespace

void Canvas_offlineUI::ShowOffer() {
    ShowUntilShown(CanvasTypeK::OFFLINE);
}

void Canvas_offlineUI::Awake() {
    Instance = this;
}

void Canvas_offlineUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Canvas_offlineUI::Start() {
    if (gh::Text* t = txtBtnDia.Get()) originColor = t->color;
    if (gh::Button* b = btnClose.Get()) {
        b->onClick.AddListener(this, [this] { Btn_Close_Click(); });
        if (!imgBtnClose) imgBtnClose = gh::Ref<gh::Image>(b->gameObject()->GetComponent<gh::Image>());
    }
    if (gh::Button* b = btnDiamond.Get()) b->onClick.AddListener(this, [this] { Btn_Diamond_Click(); });
    if (gh::Button* b = btnAD.Get()) b->onClick.AddListener(this, [this] { Btn_WatchAD_Click(); });
    UpdateUI();
    timerFree = intervalTime;  // the first ad-free claim is open at once
    started_ = true;
}

void Canvas_offlineUI::EnableK() {
    ReadFreeInterval();
    if (gh::Image* i = imgBtnClose.Get()) i->raycastTarget = true;
    paid_ = false;
}

void Canvas_offlineUI::Update() {
    CheckMoneyEnough();
    if (AdFreeMode())
        CheckADBtnCanClickForFree();
    else
        CheckADCanWatch();
}

void Canvas_offlineUI::UpdateUI() {
    GlobalData* hub = GlobalData::Instance;
    const std::int64_t away = hub ? hub->OfflineInterval : 0;
    const Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    desText = texts.GetRightLanguage(LocalEnum::offlineDesLeft) + "<color=#07C1CD>" + GlobalData::TimeFormat(away) +
              "</color>" + texts.GetRightLanguage(LocalEnum::offlineDesRight);
    numReward = RuleManager::GetOfflineReward(away);
    if (gh::Text* t = txtDes.Get()) t->SetText(desText);
    if (gh::Text* t = txtReward.Get()) t->SetText("+" + Oxbow::OxNumber::serializeNumber(numReward));
    if (gh::Text* t = txtCostDia.Get()) t->SetText(std::to_string(ConfigManager::offlineDiaCost));
}

void Canvas_offlineUI::CheckMoneyEnough() {
    GlobalData* hub = GlobalData::Instance;
    const bool enough = hub && hub->GetDiamond() >= ConfigManager::offlineDiaCost && !UnlimitedCoins();
    UIManagerK* ui = UIManagerK::Existing();
    const gh::Color white = gh::Color::white();
    if (gh::Text* t = txtBtnDia.Get()) t->color = enough ? originColor : white;
    if (gh::Text* t = txtCostDia.Get()) t->color = enough ? originColor : white;
    if (gh::Button* b = btnDiamond.Get()) {
        b->interactable = enough;
        if (auto* image = b->gameObject()->GetComponent<gh::Image>(); image && ui)
            image->color = enough ? ui->purple : ui->gray;
    }
}

void Canvas_offlineUI::CheckADCanWatch() {
    RefreshVideoButton(btnAD.Get());
}

void Canvas_offlineUI::CheckADBtnCanClickForFree() {
    const PrivilegeManager* redeem = PrivilegeManager::InstanceK;
    if (!redeem || redeem->privilegeData3.code == PrivilegeData::kNoGrant) return;
    RefreshFreeButton(btnAD.Get(), gh::Time::deltaTime());
}

bool Canvas_offlineUI::Locked() const {
    return paid_ || videoPending() || AnyVideoPending();
}

void Canvas_offlineUI::Pay(const gh::BigInt& amount) {
    paid_ = true;
    if (GlobalData* hub = GlobalData::Instance) hub->AddMoneyK(amount);
    Close();
}

void Canvas_offlineUI::Close() {
    UIManagerK::Instance().Hide(CanvasTypeK::OFFLINE, true, 0.4f);
    if (EffectsManager* fx = EffectsManager::Instance) fx->ShowMoneyAndDiaBoom(BoomAwardType::Money);
}

void Canvas_offlineUI::Btn_Close_Click() {
    if (Locked()) return;
    if (gh::Image* i = imgBtnClose.Get()) i->raycastTarget = false;
    Pay(numReward);
}

void Canvas_offlineUI::Btn_Diamond_Click() {
    GlobalData* hub = GlobalData::Instance;
    if (Locked() || !hub) return;
    if (UnlimitedCoins()) {
        gh::Log::Info("Canvas_offlineUI: no diamond offer while unlimited coins run");
        return;
    }
    if (!hub->MinusDiamondK(ConfigManager::offlineDiaCost)) {
        gh::Log::Info("Canvas_offlineUI: not enough diamonds; the screen stays open");
        return;
    }
    Pay(RuleManager::GetOfflineDiamondReward(numReward));
}

void Canvas_offlineUI::Btn_WatchAD_Click() {
    if (Locked()) return;
    if (ClickAd() != AdClick::PayNow) return;
    ReportSuccess();
    Pay(RuleManager::GetOfflineADreward(numReward));
}

void Canvas_offlineUI::WatchSuccess(int /*plf*/) {
    VideoAnswered();
    if (paid_) return;
    Pay(RuleManager::GetOfflineADreward(numReward));
    ReportSuccess();
}

void Canvas_offlineUI::WatchFailed(int opt, int errorCode, int plf) {
    VideoAnswered();
    ReportFailed(opt, errorCode, plf);
}

void Canvas_offlineUI::Describe(gh::TypeBuilder<Canvas_offlineUI>& t) {
    t.Field("txtDes", &Canvas_offlineUI::txtDes)
        .Field("txtReward", &Canvas_offlineUI::txtReward)
        .Field("txtBtnDia", &Canvas_offlineUI::txtBtnDia)
        .Field("txtCostDia", &Canvas_offlineUI::txtCostDia)
        .Field("btnAD", &Canvas_offlineUI::btnAD)
        .Field("btnDiamond", &Canvas_offlineUI::btnDiamond)
        .Field("btnClose", &Canvas_offlineUI::btnClose)
        .Field("imgBtnClose", &Canvas_offlineUI::imgBtnClose).Optional()
        .Method("UpdateUI", &Canvas_offlineUI::UpdateUI)
        .Method("Btn_Close_Click", &Canvas_offlineUI::Btn_Close_Click)
        .Method("Btn_Diamond_Click", &Canvas_offlineUI::Btn_Diamond_Click)
        .Method("Btn_WatchAD_Click", &Canvas_offlineUI::Btn_WatchAD_Click);
}
