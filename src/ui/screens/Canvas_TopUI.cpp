/*
 * Drives the top bar: it rolls the coin and diamond figures towards the real amounts, counts down
 * the unlimited-coins privilege and starts two tutorial steps. Update does these in that order
 * each frame. showCoinNum and showDiaNum hold the last settled amounts, from which a roll starts.
 * The countdown lives in allsec and is copied to the save every second. The tutorial steps depend
 * on saved flags, and the second can begin only when the first is over.
 */
#include "src/ui/screens/Canvas_TopUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/data/ConfigManager.h"
#include "src/framework/OxNumber.h"
#include "src/state/GlobalData.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/ads/Canvas_PrivilegeCDUI.h"

namespace {

// With no UI manager nothing can be open, so the answer is true.
bool NoScreenOpen() {
    UIManagerK* ui = UIManagerK::Existing();
    return !ui || ui->canvasQueue.empty();
}

bool OfflineQueued() {
    UIManagerK* ui = UIManagerK::Existing();
    return ui && ui->IsQueued(CanvasTypeK::OFFLINE);
}

}  // namespace

void Canvas_TopUI::Awake() {
    InstanceK = this;
}

void Canvas_TopUI::OnDestroy() {
    if (InstanceK == this) InstanceK = nullptr;
}

void Canvas_TopUI::Start() {
    // Begins at the current amounts, so loading a game doesn't roll the figures up from zero.
    if (GlobalData* hub = GlobalData::Instance) {
        showCoinNum = hub->GetMoney();
        showDiaNum = hub->GetDiamond();
    }
    ShowCoins(showCoinNum);
    ShowDiamonds(showDiaNum);
    // Resumes a privilege that was still running when the game was saved.
    if (GlobalData* hub = GlobalData::Instance; hub && hub->saveDomain && hub->saveDomain->privilegeData.infinityCoin)
        allsec = hub->saveDomain->privilegeData.allsec;
    canCallGuid2 = true;
    canCallGuid3 = true;
}

void Canvas_TopUI::ShowCoins(const gh::BigInt& coins) {
    if (gh::Text* t = txtCoin1.Get()) t->SetText(Oxbow::OxNumber::serializeNumber(coins));
}

void Canvas_TopUI::ShowDiamonds(std::int32_t diamonds) {
    if (gh::Text* t = txtDiamond1.Get()) t->SetText(std::to_string(diamonds));
}

void Canvas_TopUI::Update() {
    GlobalData* hub = GlobalData::Instance;
    // RollCoins, RollDiamonds and CountDownInfinity use the instance without testing it, so they
    // rely on this return.
    if (!hub) return;
    const float dt = gh::Time::deltaTime();
    RollCoins(dt);
    RollDiamonds(dt);
    CountDownInfinity(dt);
    DoGuid23();
}

// The timer runs at double speed, so a roll takes half a second. showCoinNum stays at the starting
// amount until the end: going from 100 to 200, the blend is halfway after 0.25 seconds. If the
// amount changes during a roll, the roll heads for the new target without restarting its timer.
// Clearing isCanShowCoin pauses it, and the remaining difference lets it resume.
void Canvas_TopUI::RollCoins(float dt) {
    const gh::BigInt coins = GlobalData::Instance->GetMoney();
    if (showCoinNum == coins || !isCanShowCoin) return;
    _showMoneyTimer += 2.0f * dt;
    if (_showMoneyTimer >= 1.0f) {
        _showMoneyTimer = 0.0f;
        showCoinNum = coins;
        ShowCoins(coins);
    } else {
        ShowCoins(GlobalData::Lerp(showCoinNum, coins, _showMoneyTimer));
    }
}

void Canvas_TopUI::RollDiamonds(float dt) {
    const std::int32_t diamonds = GlobalData::Instance->GetDiamond();
    if (showDiaNum == diamonds || !isCanShowDiamond) return;
    _showDiamondTimer += 2.0f * dt;
    if (_showDiamondTimer >= 1.0f) {
        _showDiamondTimer = 0.0f;
        showDiaNum = diamonds;
        ShowDiamonds(diamonds);
    } else {
        // Worked out in double because the difference of two 32-bit amounts could overflow. The
        // result is rounded down: from 10 to 15 at half time is 12.5, shown as 12.
        const double blend = static_cast<double>(showDiaNum) +
                             (static_cast<double>(diamonds) - static_cast<double>(showDiaNum)) * _showDiamondTimer;
        ShowDiamonds(static_cast<std::int32_t>(std::floor(blend)));
    }
}

void Canvas_TopUI::CountDownInfinity(float dt) {
    GlobalData* hub = GlobalData::Instance;
    GameDataDomain* domain = hub->saveDomain.get();
    if (!domain || !domain->privilegeData.infinityCoin) return;
    infinityCoinCDTimer += dt;
    if (infinityCoinCDTimer < 1.0f) return;
    infinityCoinCDTimer = 0.0f;
    --allsec;
    // allsec itself can drop below zero, but the save gets no less than 0: a countdown starting at
    // 0 goes to -1, stores 0 and ends at once.
    domain->privilegeData.allsec = std::max(allsec, 0);
    if (allsec > 0) return;
    domain->privilegeData.infinityCoin = false;
    // Puts back the amount kept in infinityMoney, replacing whatever money holds while the
    // privilege runs.
    domain->currency.money = domain->currency.infinityMoney;
    if (PrivilegeManager* redeem = PrivilegeManager::InstanceK)
        redeem->privilegeDict.erase(static_cast<std::int32_t>(PrivilegeType::InfinityCoin));
    gh::Log::Info("Canvas_TopUI: unlimited coins ended; the coins are back to " + domain->currency.money);
    // The affordable-building badge recomputes only on this notice.
    hub->CurrencyChangeEvent.Raise(domain->currency.money, std::to_string(domain->currency.diamond));
}

void Canvas_TopUI::SetInfinitySeconds(std::int32_t seconds) {
    allsec = seconds;
    // Drops any part-second already counted, so the new countdown begins with a full second.
    infinityCoinCDTimer = 0.0f;
    GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveDomain) hub->saveDomain->privilegeData.allsec = seconds;
}

void Canvas_TopUI::ShowPlaceCountdown(PrivilegeType place, std::int32_t seconds) {
    if (Canvas_PrivilegeCDUI* pool = Canvas_PrivilegeCDUI::InstanceK)
        pool->StartIcon(static_cast<std::int32_t>(place), seconds);
    else
        gh::Log::Warning("Canvas_TopUI: no privilege countdown icons in the scene");
}

void Canvas_TopUI::EndAllPlaceCountdowns() {
    if (Canvas_PrivilegeCDUI* pool = Canvas_PrivilegeCDUI::InstanceK) pool->EndAll();
}

// Both earlier guides must be over. GuidBuildMachine may set guid2Over during this call, and the
// next line then sees it in the same frame.
void Canvas_TopUI::DoGuid23() {
    GlobalData* hub = GlobalData::Instance;
    const SaveSceneDomain* all = hub ? hub->saveMultiDomain.get() : nullptr;
    if (!all || !all->guidBallonOver || !all->guidSpeedOver) return;
    if (canCallGuid2 && !all->guid2Over) GuidBuildMachine();
    if (canCallGuid3 && all->guid2Over && !all->guid3Over) GuidBuyScene();
}

void Canvas_TopUI::GuidBuildMachine() {
    GlobalData* hub = GlobalData::Instance;
    SaveSceneDomain* all = hub ? hub->saveMultiDomain.get() : nullptr;
    GameDataDomain* domain = hub ? hub->saveDomain.get() : nullptr;
    if (!all || !domain || all->sceneNum != 1) return;
    if (all->guid2Over) {
        canCallGuid2 = false;
        return;
    }
    if (!domain->guidDomain.isOverGuid || OfflineQueued()) return;
    // Station 2 is already built, so the step is marked over without being shown.
    if (domain->upgradeDict.count(2) != 0) {
        canCallGuid2 = false;
        all->guid2Over = true;
        all->guidContinueID = 34;
        return;
    }
    // Too little money or an open screen leaves canCallGuid2 set, so the test repeats on the next
    // frame. Once it passes, the flag is cleared to stop Update from starting the guide again, and
    // guidContinueID is set before EnableGuid so the guide can read it.
    if (hub->GetMoney() >= gh::BigInt(ConfigManager::newMachineMoney) && NoScreenOpen()) {
        canCallGuid2 = false;
        all->guidContinueID = 28;
        GuidCtrl::Instance().EnableGuid();
    }
}

void Canvas_TopUI::GuidBuyScene() {
    GlobalData* hub = GlobalData::Instance;
    SaveSceneDomain* all = hub ? hub->saveMultiDomain.get() : nullptr;
    GameDataDomain* domain = hub ? hub->saveDomain.get() : nullptr;
    if (!all || !domain || all->sceneNum != 1 || all->guid3Over) return;
    if (!domain->guidDomain.isOverGuid || OfflineQueued()) return;
    // guid2Over is tested again because this method is also registered by name and can be called
    // without DoGuid23.
    if (hub->GetMoney() >= gh::BigInt(ConfigManager::newSceneMoney) && NoScreenOpen() && all->guid2Over) {
        canCallGuid3 = false;
        all->sceneCanvasShowItemNum = 2;
        all->guidContinueID = 35;
        GuidCtrl::Instance().EnableGuid();
    }
}

void Canvas_TopUI::ShowWithBg(bool) {}

// Changes only the counter in memory, unlike SetInfinitySeconds. The save follows at the next
// counted second while the privilege is active, and a part-second already counted is kept.
void Canvas_TopUI::StartInfinityCD(std::int32_t allSec) {
    allsec = allSec;
}

void Canvas_TopUI::Describe(gh::TypeBuilder<Canvas_TopUI>& t) {
    t.Field("txtCoin1", &Canvas_TopUI::txtCoin1)
        .Field("txtDiamond1", &Canvas_TopUI::txtDiamond1)
        .Field("isCanShowCoin", &Canvas_TopUI::isCanShowCoin)
        .Field("isCanShowDiamond", &Canvas_TopUI::isCanShowDiamond)
        .Field("allsec", &Canvas_TopUI::allsec)
        .Method("ShowWithBg", &Canvas_TopUI::ShowWithBg)
        .Method("StartInfinityCD", &Canvas_TopUI::StartInfinityCD)
        .Method("DoGuid23", &Canvas_TopUI::DoGuid23)
        .Method("GuidBuildMachine", &Canvas_TopUI::GuidBuildMachine)
        .Method("GuidBuyScene", &Canvas_TopUI::GuidBuyScene);
}
