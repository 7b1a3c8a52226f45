/*
 * Runs a tap as two waits side by side, a value request and a camera jump, and opens the offer
 * when neither is pending. Btn_CoinIcon_Click raises both flags and takes a new request number;
 * Answer and JumpEnded each clear one flag and then try OpenWhenDone. A wait still open after its
 * start gets a time-out routine. The request number keeps late answers, jump ends and time-outs of
 * an earlier tap away from the current one.
 */
#include "src/ui/buttons/BtnPopup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/camera/CameraCtrlt.h"
#include "src/data/ConfigManager.h"
#include "src/framework/Coroutiner.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/buttons/ButtonSounds.h"

namespace {

// Reward keys asked for: diamonds for the helicopter, income per second for the others.
constexpr int kRewardDiamond = 1;
constexpr int kRewardProfitPerSecond = 3;

struct Offer {
    int loc;
    int key;
    const char* point;
    const char* name;
};

const Offer* OfferOf(PopupEnum key) {
    static const Offer kOffers[] = {
        {1, kRewardDiamond, "HelipPos", "ad1"},
        {2, kRewardProfitPerSecond, "tuHaoPos", "ad2"},
        {3, kRewardProfitPerSecond, "officePos", "ad3"},
    };
    // The table follows the enum's values from 1: value 2 gives kOffers[1]. Other values give
    // null, on which the callers return.
    const int i = static_cast<int>(key);
    return i >= 1 && i <= 3 ? &kOffers[i - 1] : nullptr;
}

}  // namespace

void BtnPopup::ClickK() {
    Btn_CoinIcon_Click();
}

void BtnPopup::Btn_CoinIcon_Click() {
    const Offer* offer = OfferOf(popupKey);
    if (!offer) return;
    if (pending()) return;  // the last tap's jump or request is still under way
    // Both flags go up before the hook is called, because it may answer within the call; with
    // jumping_ still false, that answer would open the offer before the jump.
    jumping_ = true;
    asking_ = true;

    gh::Ref<BtnPopup> self(this);
    const std::uint64_t request = ++request_;
    if (requestReward) {
        requestReward(offer->loc, offer->key, [self, request](double value) {
            if (BtnPopup* me = self.Get()) me->Answer(request, value);
        });
        // Skipped when the hook has already answered.
        if (asking_ && request_ == request) Oxbow::Coroutiner::Start(TimeOut(request));
    } else {
        gh::Log::Warning("BtnPopup: no reward request for offer " + std::string(offer->name) + "; its value reads -1");
        Answer(request, -1.0);
    }

    gh::SceneObject* point = gh::SceneObject::Find(offer->point);
    CameraCtrlt* camera = CameraCtrlt::Instance;
    if (!camera || !point) {
        gh::Log::Info(std::string("BtnPopup: ") + (camera ? "no scene point " + std::string(offer->point)
                                                           : std::string("no live camera")) +
                      "; the offer opens without a camera jump");
        // Opens the offer now if the value is in; otherwise Answer opens it later.
        JumpEnded();
        return;
    }
    camera->OnCameraJump(point->transform()->position(), [self, request] {
        // The end may be reported after the button is gone or during a later tap's jump, which it
        // must not end.
        BtnPopup* me = self.Get();
        if (me && me->request_ == request) me->JumpEnded();
    }, CameraCtrlt::FocusPos::HeliCop);
    // A jump the camera could not make reports no end.
    if (jumping_) Oxbow::Coroutiner::Start(JumpTimeOut(request));
}

gh::Routine BtnPopup::JumpTimeOut(std::uint64_t request) {
    gh::Ref<BtnPopup> self(this);
    co_await gh::Wait::RealSeconds(kJumpTimeout);
    BtnPopup* me = self.Get();
    // Nothing to do if the button is gone, a later tap has taken over or the jump has ended.
    if (!me || me->request_ != request || !me->jumping_) co_return;
    gh::Log::Warning("BtnPopup: the camera jump did not end; the offer opens");
    me->JumpEnded();
}

gh::Routine BtnPopup::TimeOut(std::uint64_t request) {
    gh::Ref<BtnPopup> self(this);
    co_await gh::Wait::RealSeconds(kRequestTimeout);
    // No check is needed here, as Answer ignores a request that has already ended.
    if (BtnPopup* me = self.Get()) me->Answer(request, -1.0);
}

void BtnPopup::Answer(std::uint64_t request, double value) {
    if (!asking_ || request != request_) return;  // late answer of a request already ended
    asking_ = false;
    // The value is stored before the offer can open. A failure's -1 is stored in the same way and
    // does not stop the opening.
    switch (popupKey) {
        case PopupEnum::ad1: CallByServerForAD1(value); break;
        case PopupEnum::ad2: CallByServerForAD2(value); break;
        case PopupEnum::ad3: CallByServerForAD3(value); break;
    }
    OpenWhenDone();
}

void BtnPopup::JumpEnded() {
    // Keeps a second end, such as the camera's report after the time-out, from opening the offer
    // twice.
    if (!jumping_) return;
    jumping_ = false;
    OpenWhenDone();
}

void BtnPopup::OpenWhenDone() {
    if (!pending()) NornalClick();
}

void BtnPopup::NornalClick() {
    const Offer* offer = OfferOf(popupKey);
    if (!offer) return;
    button_sounds::Play(button_sounds::soundBtnOpen);
    GlobalData* hub = GlobalData::Instance;
    if (!hub) {
        gh::Log::Warning("BtnPopup: no game state; the offer does not open");
        return;
    }
    const bool refused = hub->saveDomain && hub->saveDomain->noMoreShowSisDoubleAD;
    // Offers other than ad1 go to the popupSis screen instead while canShowSisterad is set, unless
    // it was refused or canADdouble is set. A missing saveDomain counts as not refused, and
    // canCtrlUICanvas plays no part on this path.
    if (hub->canShowSisterad && popupKey != PopupEnum::ad1 && !refused && !hub->canADdouble) {
        hub->popupKey = offer->name;
        hub->WannaShowPopType = popupKey;
        UIManagerK::Instance().Show(CanvasTypeK::Canvas_popupSis);
        return;
    }
    if (!canCtrlUICanvas) return;
    // The name and the screen's details are set before Show, so they are in place when the screen
    // opens.
    hub->popupKey = offer->name;
    if (offerInitInfo) offerInitInfo(offer->name);
    UIManagerK::Instance().Show(typeCanvas);
}

void BtnPopup::CallByServerForAD1(double value) {
    ConfigManager::Instance().ad1Num = value;
}

void BtnPopup::CallByServerForAD2(double value) {
    ConfigManager::Instance().ad2Num = value;
}

void BtnPopup::CallByServerForAD3(double value) {
    ConfigManager::Instance().ad3Num = value;
}

void BtnPopup::Describe(gh::TypeBuilder<BtnPopup>& t) {
    t.Base<BtnSound>()
        .Field("popupKey", &BtnPopup::popupKey)
        .Method("Btn_CoinIcon_Click", &BtnPopup::Btn_CoinIcon_Click)
        .Method("NornalClick", &BtnPopup::NornalClick)
        .Method("CallByServerForAD1", &BtnPopup::CallByServerForAD1)
        .Method("CallByServerForAD2", &BtnPopup::CallByServerForAD2)
        .Method("CallByServerForAD3", &BtnPopup::CallByServerForAD3);
}
