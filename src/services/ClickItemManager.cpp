#include "src/services/ClickItemManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/data/ConfigManager.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/TypeOfMessage.h"
#include "src/services/OxNetworkUtil.h"
#include "src/state/CanvasTypeK.h"
#include "src/state/GlobalData.h"
#include "src/state/HubLinks.h"

std::span<const gh::EnumEntry<ADJumpType>> DescribeEnum(ADJumpType*) {
    static constexpr gh::EnumEntry<ADJumpType> entries[] = {
        GH_ENUM_ENTRY(ADJumpType, AD1),
        GH_ENUM_ENTRY(ADJumpType, AD2),
        GH_ENUM_ENTRY(ADJumpType, AD3),
    };
    return entries;
}

void ClickItemManager::ShowPanel() {
    int loc = 0;
    std::int32_t key = 0;
    switch (adType) {
        case ADJumpType::AD1:
            loc = 1;
            key = static_cast<std::int32_t>(AdRewardEnum::diamond);
            break;
        case ADJumpType::AD2:
            loc = 2;
            key = static_cast<std::int32_t>(AdRewardEnum::profitPerSecond);
            break;
        case ADJumpType::AD3:
            loc = 3;
            key = static_cast<std::int32_t>(AdRewardEnum::profitPerSecond);
            break;
        default:
            return;
    }
    if (requestPending_) {
        gh::Log::Info("ClickItemManager: offer " + std::to_string(loc) + " is already being asked for");
        return;
    }
    requestPending_ = true;
    list3.clear();
    list3.push_back(key);
    gh::Ref<ClickItemManager> self(this);
    OxNetworkUtil::Instance().PostAdReward(loc, list3, serverObj, [self, loc](double value) {
        ClickItemManager* item = self.Get();
        if (!item) return;  // the item went with its scene
        item->requestPending_ = false;
        if (loc == 1)
            item->CallByServerForAD1(value);
        else if (loc == 2)
            item->CallByServerForAD2(value);
        else
            item->CallByServerForAD3(value);
    });
}

void ClickItemManager::CallByServerForAD1(double value) {
    OpenOffer(1, value);
}
void ClickItemManager::CallByServerForAD2(double value) {
    OpenOffer(2, value);
}
void ClickItemManager::CallByServerForAD3(double value) {
    OpenOffer(3, value);
}

void ClickItemManager::OpenOffer(int n, double value) {
    ConfigManager& config = ConfigManager::Instance();
    (n == 1 ? config.ad1Num : n == 2 ? config.ad2Num : config.ad3Num) = value;
    GlobalData* hub = GlobalData::Instance;
    const std::string key = "ad" + std::to_string(n);
    if (hub) {
        Oxbow::OxAudio::PlayOnShortSound(hub->dirPathSound + hub->soundBtnOpen, 1.0f);
        hub->popupKey = key;
    } else {
        gh::Log::Warning("ClickItemManager: no game state in the scene");
    }
    const bool sisterFirst = n != 1 && hub && hub->canShowSisterad && !hub->canADdouble && hub->saveDomain &&
                             !hub->saveDomain->noMoreShowSisDoubleAD;
    if (sisterFirst) {
        hub->WannaShowPopType = n == 2 ? PopupEnum::ad2 : PopupEnum::ad3;
        HubLinks::Screens().Show(CanvasTypeK::Canvas_popupSis);
        return;
    }
    if (auto* screen = gh::Object::FindObjectOfType<PopupOfferScreen>(true)) screen->InitInfo(key);
    HubLinks::Screens().Show(CanvasTypeK::POPUP);
}

void ClickItemManager::ClickBalloon() {
    if (!canStartBalloon) return;
    StartRoutine("ClickBalloonFunc");
}

gh::Routine ClickItemManager::ClickBalloonFunc() {
    canStartBalloon = false;
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::ClickBalloon, "");
    co_await gh::Wait::Seconds(ConfigManager::BalloonBornInterval);
    canStartBalloon = true;
}

void ClickItemManager::Describe(gh::TypeBuilder<ClickItemManager>& t) {
    t.Base<gh::Component>()
        .Field("adType", &ClickItemManager::adType)
        .Method("ShowPanel", &ClickItemManager::ShowPanel)
        .Method("ClickBalloon", &ClickItemManager::ClickBalloon)
        .Method("ClickBalloonFunc", &ClickItemManager::ClickBalloonFunc);
}
