/*
 * Shows the grant held by PrivilegeManager and pays it when the button is clicked. UpdateUI copies
 * the grant into data3, and Btn_Get_Click pays from that copy, so the player receives what the
 * texts described. Coins for another map are the exception: UpdateUI adds them to that map's
 * record while filling the screen, and the click skips them. An ad-free grant pays no currency
 * here; the click starts its countdown icons.
 */
#include "src/ui/ads/Canvas_PrivilegeUI.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxNumber.h"
#include "src/framework/OxResource.h"
#include "src/services/PrivilegeManager.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/ads/Canvas_PrivilegeCDUI.h"
#include "src/ui/screens/Canvas_TopUI.h"

namespace {

// Falls back to map 1 when no multi-map save is loaded.
std::int32_t CurrentMap() {
    GlobalData* hub = GlobalData::Instance;
    return hub && hub->saveMultiDomain ? hub->saveMultiDomain->sceneNum : 1;
}

// A grant's amount or seconds (checked whole numbers by the redeem client), 0 when unreadable.
std::int32_t WholeOf(const std::string& text) {
    const gh::BigInt n = EconomyMath::ParseCoins(text, "Canvas_PrivilegeUI");
    if (n.Sign() < 0) return 0;
    // Clamps before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to a negative
    // number.
    if (n > gh::BigInt(std::int64_t{2147483647})) return 2147483647;
    return static_cast<std::int32_t>(n.ToInt64());
}

// A sceneId of 0 fits whichever map is being played.
bool ForCurrentMap(const PrivilegeData& d) {
    return d.sceneId == 0 || d.sceneId == CurrentMap();
}

}  // namespace

void Canvas_PrivilegeUI::Start() {
    if (gh::Button* b = btnGet.Get()) b->onClick.AddListener(this, [this] { Btn_Get_Click(); });
}

void Canvas_PrivilegeUI::EnableK() {
    if (gh::Button* b = btnGet.Get()) b->interactable = true;
    UpdateUI();
}

void Canvas_PrivilegeUI::UpdateUI() {
    PrivilegeManager* redeem = PrivilegeManager::InstanceK;
    // Without a grant the screen keeps its earlier texts and its earlier data3.
    if (!redeem || redeem->privilegeData3.code == PrivilegeData::kNoGrant) return;
    data3 = redeem->privilegeData3;
    if (gh::Text* t = txtdes4.Get()) t->SetText(redeem->resStr);
    std::string what, detail;
    switch (data3.type) {
        case 1: {
            what = "赠送金币+" + Oxbow::OxNumber::serializeNumber(EconomyMath::ParseCoins(data3.num, "Canvas_PrivilegeUI"));
            detail = "快快收下吧!";
            // Coins for another map go to that map's record, once per grant.
            if (!ForCurrentMap(data3) && !otherMapCoinsPaid_)
                if (GameDataDomain* other = PrivilegeManager::TargetRecord(data3)) {
                    // Balances are stored as decimal strings, so both are parsed, added as big
                    // integers and written back: "500" plus "1000" gives "1500". The flag is set
                    // only after the write. A second UpdateUI for the same grant therefore adds
                    // nothing, while a grant whose record was not found can still be paid on a
                    // later call.
                    const gh::BigInt coins = EconomyMath::ParseCoins(other->currency.money, "Canvas_PrivilegeUI") +
                                             EconomyMath::ParseCoins(data3.num, "Canvas_PrivilegeUI");
                    other->currency.money = coins.ToString();
                    otherMapCoinsPaid_ = true;
                }
            break;
        }
        case 2:
            what = "赠送钻石+" + std::to_string(WholeOf(data3.num));
            detail = "真是好运的家伙!羡慕";
            break;
        // The suffix names where the privilege applies and needs two things to agree: the grant's
        // adFreeNum and, for 1 to 4, the matching flag in the current save. For 0 it is the
        // grant's own adFreeAll that counts. If they disagree, the detail line stays empty. The
        // suffix also carries the closing bracket for the one opened in the prefix.
        case 3: {
            what = "赠送免广告特权";
            GlobalData* hub = GlobalData::Instance;
            const PrivilegeDomain flags = hub && hub->saveDomain ? hub->saveDomain->privilegeData : PrivilegeDomain{};
            std::string suffix;
            if (data3.adFreeAll && data3.adFreeNum == 0) suffix = "，浪起来！！！)";
            else if (flags.removeAdShop && data3.adFreeNum == 1) suffix = "，仅限传奇商店)";
            else if (flags.removeAdRecruit && data3.adFreeNum == 2) suffix = "，仅限招聘市场)";
            else if (flags.removeAdDuoble && data3.adFreeNum == 3) suffix = "，仅限双倍收益)";
            else if (flags.removeAdPopup && data3.adFreeNum == 4) suffix = "，仅限弹窗和离线)";
            if (!suffix.empty()) detail = "(时效" + Oxbow::OxNumber::GetTimeFormat(WholeOf(data3.validTime)) + suffix;
            break;
        }
        case 4:
            what = "赠送无限金币特权";
            detail = "(时效" + Oxbow::OxNumber::GetTimeFormat(WholeOf(data3.validTime)) + "，快去嗨吧!)";
            break;
        default: break;
    }
    // An unknown type reaches this point with both strings empty, which clears the texts; the icon
    // below keeps its last sprite.
    if (gh::Text* t = txtdes1.Get()) t->SetText(what);
    if (gh::Text* t = txtdes2.Get()) t->SetText(detail);
    if (data3.type >= 1 && data3.type <= 4)
        if (std::optional<std::string> s = Oxbow::OxResource::Instance().LoadSprite("ui/特权/" + std::to_string(data3.type)))
            if (gh::Image* i = imgIcon.Get()) i->sprite = *s;
}

void Canvas_PrivilegeUI::Btn_Get_Click() {
    gh::Button* button = btnGet.Get();
    // A disabled button means this grant was already collected, so a repeated call pays nothing.
    // EnableK enables it again.
    if (button && !button->interactable) return;
    if (PrivilegeManager* redeem = PrivilegeManager::InstanceK) redeem->CheckPerMin();
    if (button) button->interactable = false;
    GlobalData* hub = GlobalData::Instance;
    EffectsManager* fx = EffectsManager::Instance;
    const PrivilegeData grant = data3;
    otherMapCoinsPaid_ = false;  // the next grant's coins
    if (grant.type == 4) {
        if (GameDataDomain* target = PrivilegeManager::TargetRecord(grant)) {
            PrivilegeManager::StartInfinityCoin(*target);  // a second collect keeps the put-aside balance
            if (Canvas_TopUI* top = Canvas_TopUI::InstanceK) top->SetInfinitySeconds(WholeOf(grant.validTime));
            // The unlimited coins may belong to another map's record. The currency event is raised
            // only when the target is the record in play, so the balance of another map is not
            // announced as the current one.
            if (hub && target == hub->saveDomain.get())
                hub->CurrencyChangeEvent.Raise(target->currency.money, std::to_string(target->currency.diamond));
        } else {
            gh::Log::Warning("Canvas_PrivilegeUI: the unlimited coins are for a map with no record; nothing granted");
        }
    } else if (grant.type == 2 && hub) {
        hub->AddDiamond(WholeOf(grant.num));
        if (fx) fx->ShowMoneyAndDiaBoom(BoomAwardType::Diamond);
    } else if (grant.type == 1 && hub && ForCurrentMap(grant)) {
        hub->AddMoneyK(EconomyMath::ParseCoins(grant.num, "Canvas_PrivilegeUI"));
        if (fx) fx->ShowMoneyAndDiaBoom(BoomAwardType::Money);
    }
    UIManagerK::Instance().Hide(CanvasTypeK::Canvas_Privilege, true, 0.4f);
    Canvas_PrivilegeCDUI* pool = Canvas_PrivilegeCDUI::InstanceK;
    const std::int32_t seconds = WholeOf(grant.validTime);
    // Ad-free grants numbered 10 or -1 start no icon. Leaving here also avoids the warning about a
    // missing pool, which matters only when an icon is needed.
    if (grant.type != 3 || grant.adFreeNum == 10 || grant.adFreeNum == -1) return;
    if (!pool) {
        gh::Log::Warning("Canvas_PrivilegeUI: no countdown icons in the scene");
        return;
    }
    if (grant.adFreeNum >= 1 && grant.adFreeNum <= 4) {
        pool->StartIcon(grant.adFreeNum, seconds);
    } else if (grant.adFreeNum == 0) {
        // A grant for all modes starts four separate icons with the same duration, since each icon
        // serves one mode.
        for (std::int32_t mode = 1; mode <= 4; ++mode) pool->StartIcon(mode, seconds);
    }
}

void Canvas_PrivilegeUI::Describe(gh::TypeBuilder<Canvas_PrivilegeUI>& t) {
    t.Field("imgIcon", &Canvas_PrivilegeUI::imgIcon)
        .Field("btnGet", &Canvas_PrivilegeUI::btnGet)
        .Field("txtdes1", &Canvas_PrivilegeUI::txtdes1)
        .Field("txtdes2", &Canvas_PrivilegeUI::txtdes2)
        .Field("txtdes4", &Canvas_PrivilegeUI::txtdes4)
        .Method("UpdateUI", &Canvas_PrivilegeUI::UpdateUI)
        .Method("Btn_Get_Click", &Canvas_PrivilegeUI::Btn_Get_Click);
}
